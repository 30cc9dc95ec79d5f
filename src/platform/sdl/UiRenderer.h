#pragma once
// Draws the UI over the world: every canvas's images and texts in the event system's draw order
// (sprites or plain colour, fill amounts, canvas-group alpha and cross-fades, the pressed or disabled
// tint of buttons, sliders and toggles, scroll views clipped to their rectangle), then the commands of
// the immediate-mode pass. Quads are batched until the texture or the clip changes.
#include "platform/Gui.h"
#include "platform/Math.h"
#include "platform/sdl/GlProgram.h"
#include "platform/text/TextLayout.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;
class EventSystem;
class Font;
class GameObject;
class Graphic;
class GpuCache;
class Image;
class Log;
class Selectable;
class Text;

class UiRenderer {
public:
    explicit UiRenderer(GpuCache& cache);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Compiles the shader; false with the reason in `error`.
    bool Init(std::string& error);
    /// Draws every canvas into the bound framebuffer of `width` x `height` pixels.
    void RenderCanvases(Engine& engine, int width, int height);
    /// Draws the commands the last immediate-mode pass recorded.
    void RenderGui(Engine& engine, int width, int height);
    void Release();

    int drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    /// A text as it was last drawn: what it read in the chosen language and the size it fitted at.
    struct FitEntry {
        std::string text;
        std::uint64_t tableVersion;
        std::string shown;
        float pixelsPerUnit, textScale;
        int fontSize, minSize;
        float width, height;
        bool bold, bestFit, wordWrap;
        int fitted;
        long frame;
    };

    void Begin(int width, int height);
    void End();
    void Use(GLuint texture, const Clip& clip);
    void Flush();
    /// A rectangle in pixels (origin bottom-left) with texture coordinates at its bottom-left and
    /// top-right corners.
    void Quad(Rect r, Vec2 uvMin, Vec2 uvMax, Color c);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC, Color color);

    void DrawImage(Engine& engine, const Image& image, Color tint);
    void DrawRadial(Rect r, float fill, int origin, Color c);
    void DrawText(Engine& engine, const Text& text, Color tint);
    /// Lays out and draws text in a rect given with the origin at the top-left. The layout of a
    /// `source` (a Text component) is kept while its text, place, size and glyph atlas stay as they are.
    void DrawLabel(Engine& engine, Font& font, const std::string& text, Rect topLeft, int pixelSize,
                   TextAnchor alignment, Color c, const Clip& clip, bool wordWrap = true, const Text* source = nullptr);
    /// What `text` shows in the chosen language, with its size in pixels, in `rect`.
    const FitEntry& Fitted(Engine& engine, Font& font, const Text& text, Rect rect, float pixelsPerUnit);
    Font* FontFor(Engine& engine, bool bold);
    Clip ClipFor(const GameObject& object) const;

    GpuCache& cache_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    Clip clip_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    long triangles_ = 0;
    long frame_ = 0;

    std::unique_ptr<Font> regular_, bold_;
    bool fontsLoaded_ = false;
    std::map<const Text*, FitEntry> fits_;
    struct LabelEntry {
        const Font* font = nullptr;
        std::string text;
        Rect rect;
        int size = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wordWrap = true;
        int atlasVersion = 0;  ///< glyphs move when the atlas grows
        TextLayout layout;
        long frame = 0;
    };
    std::map<const Text*, LabelEntry> labels_;
    struct Tint {
        const Graphic* graphic;
        const Selectable* selectable;
        size_t made;  ///< its place in creation order
    };
    std::vector<Tint> tints_;                     ///< this frame's, by graphic
    std::unique_ptr<EventSystem> scratchEvents_;  ///< the drawing order where the scene has no event system
};

}  // namespace platform
