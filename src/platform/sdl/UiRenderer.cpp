/*
 * Draws canvases and immediate-mode commands as textured, coloured triangles in pixels with y up.
 * Both passes run between Begin and End: Quad and Triangle append to one vertex array, and Use
 * flushes it whenever the texture or clip changes, so neighbours that share both go out in one
 * draw call and drawing order is kept. Text is first fitted to a size, then laid out in
 * coordinates with y down and flipped when its quads are added. Fits and layouts are cached per
 * Text and dropped once a canvas pass goes by without using them.
 */
#include "platform/sdl/UiRenderer.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/StringTable.h"
#include "platform/sdl/GpuCache.h"
#include "platform/text/Font.h"
#include "platform/text/TextFit.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollLayout.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

namespace platform {

namespace {

// Pixels 0 to uScreen map to clip space -1 to 1: on a surface 800 wide, x = 200 lands at -0.5.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

constexpr float kTwoPi = 6.28318530718f;

// Adding a half rounds to the nearest byte: 0.5 becomes 128, and values outside 0 to 1 are clamped
// first.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Rotates a direction clockwise (y up) by `angle` radians.
Vec2 Clockwise(Vec2 d, float angle) {
    // A quarter turn takes up (0, 1) to right (1, 0).
    float c = std::cos(angle), s = std::sin(angle);
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

/// Clockwise angle in [0, 2 pi) from `from` to `to`.
float ClockwiseAngle(Vec2 from, Vec2 to) {
    // From up to right the cross product is -1 and the dot product 0, so atan2 gives minus a
    // quarter turn and the result is plus a quarter turn.
    float a = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));  // counter-clockwise
    float cw = -a;
    if (cw < 0) cw += kTwoPi;
    return cw;
}

}  // namespace

UiRenderer::UiRenderer(GpuCache& cache) : cache_(cache) {}

UiRenderer::~UiRenderer() { Release(); }

// The ids are set to zero so that a second call deletes nothing twice. The GL context must still
// be current, also when the destructor calls this.
void UiRenderer::Release() {
    program_.Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    vao_ = buffer_ = 0;
}

// If the shader does not build, no vertex array or buffer is made and the reason is left in
// `error`.
bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(kUiVertex, kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the bytes 0 to 255 into 0 to 1 for the shader, so a colour takes four bytes
    // per vertex instead of four floats.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    return true;
}

// ---------------------------------------------------------------- batching

void UiRenderer::Begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over an opaque 1
    // gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), float(width_), float(height_));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The batch state starts from no texture and no clip, matching the scissor test turned off
    // below.
    texture_ = 0;
    clip_ = {};
    glDisable(GL_SCISSOR_TEST);
}

// The last batch has to go out before blending and the vertex array are taken away. Depth testing
// and face culling are not turned back on here.
void UiRenderer::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Draws everything gathered so far with the current texture_ and clip_, then empties the array. An
// empty batch costs no draw call and is not counted.
void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (clip_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip_.x, clip_.y, clip_.w, clip_.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls_;
    triangles_ += long(vertices_.size() / 3);
    vertices_.clear();
}

// What is already gathered belongs to the old texture and clip, so it is flushed before they are
// replaced. Call this before adding the triangles that need the new pair.
void UiRenderer::Use(GLuint texture, const Clip& clip) {
    if (texture == texture_ && clip == clip_) return;
    Flush();
    texture_ = texture;
    clip_ = clip;
}

void UiRenderer::Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC, Color color) {
    Vertex v{};
    v.rgba[0] = ToByte(color.r), v.rgba[1] = ToByte(color.g), v.rgba[2] = ToByte(color.b), v.rgba[3] = ToByte(color.a);
    for (auto [p, uv] : {std::pair{a, uvA}, std::pair{b, uvB}, std::pair{c, uvC}}) {
        v.x = p.x, v.y = p.y, v.u = uv.x, v.v = uv.y;
        vertices_.push_back(v);
    }
}

void UiRenderer::Quad(Rect r, Vec2 uvMin, Vec2 uvMax, Color c) {
    // An empty rectangle adds nothing, which is also how an image with a fill of 0 disappears.
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y}, p2{r.x + r.width, r.y + r.height}, p3{r.x, r.y + r.height};
    Vec2 t0 = uvMin, t1{uvMax.x, uvMin.y}, t2 = uvMax, t3{uvMin.x, uvMax.y};
    Triangle(p0, p1, p2, t0, t1, t2, c);
    Triangle(p0, p2, p3, t0, t2, t3, c);
}

// ---------------------------------------------------------------- canvases

UiRenderer::Clip UiRenderer::ClipFor(const GameObject& object) const {
    // Scroll views show their content only inside their own rectangle.
    std::optional<Rect> clip;
    // The walk starts at the parent, so a scroll view's own graphic is not cut by its own
    // rectangle, only by those of scroll views further out.
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o.GetComponent<ScrollLayout>()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->ScreenRect();
        if (clip) {
            // Nested views intersect: spans 0 to 100 and 60 to 160 leave 60 to 100. Views that do
            // not overlap give a size of zero, which hides the content, unlike a clip that is off.
            float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
            float x1 = std::min(clip->x + clip->width, r.x + r.width),
                  y1 = std::min(clip->y + clip->height, r.y + r.height);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = r;
    }
    if (!clip) return {};
    Clip c;
    c.on = true;
    // The scissor box takes whole pixels, so it is rounded outward: x = 10.4 with width 20.2 ends
    // at 30.6 and becomes x = 10, w = 21.
    c.x = int(std::floor(clip->x));
    c.y = int(std::floor(clip->y));
    c.w = std::max(0, int(std::ceil(clip->x + clip->width)) - c.x);
    c.h = std::max(0, int(std::ceil(clip->y + clip->height)) - c.y);
    return c;
}

void UiRenderer::RenderCanvases(Engine& engine, int width, int height) {
    // Counting up before any text is handled keeps 0 free to mean an entry that was never fitted.
    ++frame_;
    drawCalls_ = 0;
    triangles_ = 0;
    EventSystem* events = engine.GetSystem<EventSystem>();
    if (!events) {  // a canvas made without the factory: the same order, no routing
        // Made once and kept for later frames; it is used here only for its drawing order.
        if (!scratchEvents_) scratchEvents_ = std::make_unique<EventSystem>(engine);
        events = scratchEvents_.get();
    }
    const std::vector<Graphic*>& order = events->DrawOrder();
    if (order.empty()) return;

    // Buttons, sliders and toggles tint the graphic they target: sorted by it, looked up by halving.
    tints_.clear();
    for (auto* s : engine.ObjectsOfType<Selectable>())
        if (s->enabled() && s->targetGraphic) tints_.push_back({s->targetGraphic, s, tints_.size()});
    // std::sort may reorder equal elements, so `made` breaks ties and keeps selectables of one
    // graphic in the order they were listed.
    std::sort(tints_.begin(), tints_.end(), [](const Tint& a, const Tint& b) {
        return a.graphic != b.graphic ? a.graphic < b.graphic : a.made < b.made;
    });

    Begin(width, height);
    for (Graphic* g : order) {
        if (!g->enabled()) continue;
        // Finds the first tint for this graphic; the loop then walks its neighbours with the same
        // key. With no match the tint stays white, which leaves the graphic's colour unchanged.
        auto it = std::lower_bound(tints_.begin(), tints_.end(), g,
                                   [](const Tint& t, const Graphic* key) { return t.graphic < key; });
        // The last selectable made wins where two target one graphic, as it did in a map.
        const Selectable* by = nullptr;
        for (; it != tints_.end() && it->graphic == g; ++it) by = it->selectable;
        Color tint = by ? by->CurrentTint() : Color::White();
        if (auto* image = dynamic_cast<Image*>(g)) DrawImage(engine, *image, tint);
        else if (auto* text = dynamic_cast<Text*>(g)) DrawText(engine, *text, tint);
    }
    End();
    // Entries are keyed by the address of a Text, so those not drawn in this pass are removed.
    // That keeps the maps from growing as texts come and go; a text that was hidden is fitted and
    // laid out again when it returns.
    std::erase_if(fits_, [&](const auto& kv) { return kv.second.frame != frame_; });
    std::erase_if(labels_, [&](const auto& kv) { return kv.second.frame != frame_; });
}

void UiRenderer::DrawImage(Engine& engine, const Image& image, Color tint) {
    auto* rt = image.rectTransform();
    if (!rt) return;
    Color c = Multiply(image.color, tint);
    // Replaces the alpha from Multiply, so that EffectiveAlpha counts in place of the image's own
    // colour alpha.
    c.a = image.EffectiveAlpha() * tint.a;
    if (c.a <= Graphic::kInvisibleAlpha) return;
    Rect r = rt->ScreenRect();
    const auto& texture = image.sprite ? image.sprite->texture : nullptr;
    Use(cache_.TextureFor(texture, engine.log()), ClipFor(image.gameObject()));

    // The picture is shrunk along one axis and centred: a square texture in a 200 x 100 rectangle
    // is drawn 100 wide, moved 50 to the right. The fill below then applies to this smaller
    // rectangle.
    if (image.preserveAspect && texture && texture->width > 0 && texture->height > 0 && r.height > 0) {
        float aspect = float(texture->width) / float(texture->height);
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::None: Quad(r, {0, 0}, {1, 1}, c); break;
        case FillMethod::Horizontal:
            // The texture coordinates are cut along with the rectangle, so filling uncovers the
            // picture instead of squeezing it. With origin 1 and a fill of 0.25, a width of 100 is
            // drawn from 75 to 100 with u from 0.75 to 1.
            if (image.fillOrigin == 1)
                Quad({r.x + r.width * (1 - fill), r.y, r.width * fill, r.height}, {1 - fill, 0}, {1, 1}, c);
            else Quad({r.x, r.y, r.width * fill, r.height}, {0, 0}, {fill, 1}, c);
            break;
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                Quad({r.x, r.y + r.height * (1 - fill), r.width, r.height * fill}, {0, 1 - fill}, {1, 1}, c);
            else Quad({r.x, r.y, r.width, r.height * fill}, {0, 0}, {1, fill}, c);
            break;
        case FillMethod::Radial360: DrawRadial(r, fill, image.fillOrigin, c); break;
    }
}

void UiRenderer::DrawRadial(Rect r, float fill, int origin, Color c) {
    // A pie swept clockwise from the origin side (0 bottom, 1 right, 2 top, 3 left), cut at the
    // rectangle's edges; the corners are sweep points so the edges stay straight.
    if (fill <= 0 || r.width <= 0 || r.height <= 0) return;
    if (fill >= 1) {
        Quad(r, {0, 0}, {1, 1}, c);
        return;
    }
    static const Vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // An origin outside 0 to 3 is clamped to the nearest valid side, so the table is never read
    // out of range.
    Vec2 start = kStarts[std::clamp(origin, 0, 3)];
    Vec2 center = r.center(), half{r.width / 2, r.height / 2};
    float end = fill * kTwoPi;
    std::vector<float> angles{0, end};
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{-1, 1}}) {
        // Corners are scaled by the half size because their angles depend on the rectangle's
        // shape. In a square swept from the top, the first corner lies at an eighth of a turn; a
        // fill of 0.25 ends at a quarter, so the angles are 0, an eighth and a quarter, making two
        // triangles.
        float a = ClockwiseAngle(start, corner * half);
        // A corner exactly at the start or end is already in the list; adding it again would make
        // a triangle without area.
        if (a > 0 && a < end) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    // Follows the direction from the centre to whichever side it meets first. With a half size of
    // (50, 30) and direction (0.6, 0.8) the distances are 83.3 and 37.5, so the point is (22.5,
    // 30) from the centre. The tiny threshold avoids dividing by almost zero when the direction
    // runs along an axis.
    auto edge = [&](float angle) {
        Vec2 d = Clockwise(start, angle);
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    // Texture coordinates follow from the position in the rectangle, so the pie shows the same
    // part of the picture a full quad would show there.
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    Vec2 uvCenter = uvOf(center);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        Triangle(center, a, b, uvCenter, uvOf(a), uvOf(b), c);
    }
}

// ---------------------------------------------------------------- text

Font* UiRenderer::FontFor(Engine& engine, bool bold) {
    if (!fontsLoaded_) {
        // Set before loading, so a missing or unreadable font is logged once and not tried again
        // on every text.
        fontsLoaded_ = true;
        auto load = [&](const char* path) -> std::unique_ptr<Font> {
            auto bytes = engine.resources().LoadBytes(path);
            if (!bytes) {
                engine.log().Error(std::string("font resource '") + path + "' is missing; text is not drawn");
                return nullptr;
            }
            auto font = std::make_unique<Font>(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
            if (!font->valid()) {
                engine.log().Error(std::string("font resource '") + path + "' is not a readable font");
                return nullptr;
            }
            return font;
        };
        regular_ = load("Fonts/DejaVuSans");
        bold_ = load("Fonts/DejaVuSans-Bold");
    }
    // Bold text falls back to the regular font. The result can still be null, so callers check it.
    if (bold && bold_) return bold_.get();
    return regular_.get();
}

const UiRenderer::FitEntry& UiRenderer::Fitted(Engine& engine, Font& font, const Text& text, Rect rect,
                                               float pixelsPerUnit) {
    const StringTable& strings = engine.Service<StringTable>();
    const float textScale = engine.screen().textScale;
    FitEntry& e = fits_[&text];
    const bool filled = e.frame != 0;  // a new entry has never been fitted
    // Marked as used before the early return, or an unchanged text would lose its entry at the end
    // of the pass.
    e.frame = frame_;
    // Every input of the fit is compared, including the string table's version, so a changed
    // translation refits a text whose key stayed the same. Anything new that affects the size must
    // be added here and stored below.
    if (filled && e.text == text.text && e.tableVersion == strings.version() && e.pixelsPerUnit == pixelsPerUnit &&
        e.textScale == textScale && e.fontSize == text.fontSize && e.minSize == text.minSize && e.width == rect.width &&
        e.height == rect.height && e.bold == text.bold && e.bestFit == text.bestFit && e.wordWrap == text.wordWrap)
        return e;
    std::string shown = strings.Translate(text.text);
    int fitted = ShownSize(font, text, shown, {rect.width, rect.height}, pixelsPerUnit, textScale);
    // The values are matched to fields by position, so their order has to stay in step with
    // FitEntry. Storing frame_ again keeps the mark made above.
    e = {text.text,  strings.version(), std::move(shown), pixelsPerUnit, textScale,     text.fontSize, text.minSize,
         rect.width, rect.height,       text.bold,        text.bestFit,  text.wordWrap, fitted,        frame_};
    return e;
}

void UiRenderer::DrawText(Engine& engine, const Text& text, Color tint) {
    if (text.text.empty()) return;
    auto* rt = text.rectTransform();
    if (!rt) return;
    Color c = Multiply(text.color, tint);
    c.a = text.EffectiveAlpha() * tint.a;
    if (c.a <= Graphic::kInvisibleAlpha) return;
    Font* font = FontFor(engine, text.bold);
    if (!font) return;
    // Turns the text's own units into pixels: the scale of its hierarchy times that of its canvas,
    // if it has one.
    float k = rt->hierarchyScale();
    if (auto* canvas = rt->canvas()) k *= canvas->scaleFactor();
    Rect r = rt->ScreenRect();
    // Layout counts y down from the top: on a surface 600 high, a rectangle at y = 100 with height
    // 50 starts at 450.
    Rect topLeft{r.x, float(height_) - (r.y + r.height), r.width, r.height};
    // The reference leads into fits_, which DrawLabel does not change, so it stays good for the
    // call below.
    const FitEntry& fit = Fitted(engine, *font, text, topLeft, k);
    DrawLabel(engine, *font, fit.shown, topLeft, fit.fitted, text.alignment, c, ClipFor(text.gameObject()),
              text.wordWrap, &text);
}

// With a `source` the layout is kept in labels_ under that Text; without one, as for
// immediate-mode labels, it is made afresh on each call.
void UiRenderer::DrawLabel(Engine& engine, Font& font, const std::string& text, Rect topLeft, int pixelSize,
                           TextAnchor alignment, Color c, const Clip& clip, bool wordWrap, const Text* source) {
    TextSettings settings;
    settings.fontSize = std::max(1, pixelSize);
    settings.alignment = alignment;
    settings.wordWrap = wordWrap;
    TextLayout scratch;
    const TextLayout* layout = &scratch;
    if (source) {
        // Laying text out decodes and breaks it into new arrays: done again only when it changed.
        LabelEntry& e = labels_[source];
        e.frame = frame_;
        // The rectangle's position counts as well as its size, because the stored quads hold final
        // positions. A different version of the atlas texture also forces a new layout, and an
        // entry without a texture never matches.
        bool same = e.font == &font && e.size == settings.fontSize && e.alignment == alignment &&
                    e.wordWrap == wordWrap && e.rect.x == topLeft.x && e.rect.y == topLeft.y &&
                    e.rect.width == topLeft.width && e.rect.height == topLeft.height && e.layout.texture &&
                    e.layout.texture->version == e.atlasVersion && e.text == text;
        if (!same) {
            e.layout = LayoutText(font, text, topLeft, settings);
            e.font = &font;
            e.text = text;
            e.rect = topLeft;
            e.size = settings.fontSize;
            e.alignment = alignment;
            e.wordWrap = wordWrap;
            // Read after the layout, so changes to the atlas made while laying out this text do
            // not by themselves make the entry stale.
            e.atlasVersion = e.layout.texture ? e.layout.texture->version : 0;
        }
        layout = &e.layout;
    } else {
        scratch = LayoutText(font, text, topLeft, settings);
    }
    if (layout->quads.empty()) return;
    Use(cache_.TextureFor(layout->texture, engine.log()), clip);
    for (const GlyphQuad& q : layout->quads) {
        // Flips the glyph back to y up: on a surface 600 high, a glyph at y = 20 with height 10
        // gets its lower edge at 570. The v coordinates are swapped to match, since the lower edge
        // now comes first.
        Rect g{q.rect.x, float(height_) - (q.rect.y + q.rect.height), q.rect.width, q.rect.height};
        Quad(g, {q.uvTopLeft.x, q.uvBottomRight.y}, {q.uvBottomRight.x, q.uvTopLeft.y}, c);
    }
}

// ---------------------------------------------------------------- immediate mode

void UiRenderer::RenderGui(Engine& engine, int width, int height) {
    // Draw calls and triangles add to the counts that RenderCanvases resets. With no commands the
    // GL state is left untouched.
    const auto& commands = engine.gui().commands();
    if (commands.empty()) return;
    Begin(width, height);
    for (const auto& cmd : commands) {
        // Immediate-mode rects have the origin at the top-left.
        if (cmd.kind == Gui::Command::Kind::Texture) {
            if (!cmd.texture || cmd.color.a <= 0.001f) continue;
            // Immediate-mode drawing has no scroll views, so each command passes an empty clip.
            Use(cache_.TextureFor(cmd.texture, engine.log()), {});
            Quad({cmd.rect.x, float(height_) - (cmd.rect.y + cmd.rect.height), cmd.rect.width, cmd.rect.height}, {0, 0},
                 {1, 1}, cmd.color);
        } else {
            Color c = Multiply(cmd.style.textColor, cmd.color);
            if (cmd.text.empty() || c.a <= 0.001f) continue;
            // The size is the style's times the screen's text scale, rounded: 18 at a scale of 1.5
            // gives 27. It is not fitted to the rectangle as canvas text is.
            if (Font* font = FontFor(engine, false))
                DrawLabel(engine, *font, cmd.text, cmd.rect,
                          int(std::lround(float(cmd.style.fontSize) * engine.screen().textScale)), cmd.style.alignment,
                          c, {});
        }
    }
    End();
}

}  // namespace platform
