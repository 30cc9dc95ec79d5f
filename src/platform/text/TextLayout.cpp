/*
 * Turns a UTF-8 string into positioned glyph quads, or only into a width and height. Both paths
 * decode and clean the bytes into code points, split those into lines with the same breaker and
 * scale the atlas metrics to the requested size, so a measurement agrees with a layout made at the
 * same wrap width, size and spacing. Lines are index ranges into the cleaned code points, not into
 * the original bytes. Layout has the glyphs drawn into the atlas before it reads their texture
 * coordinates; measuring needs the metrics alone.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The lead byte gives the sequence length, its payload bits and the smallest value that length may
// encode; each continuation byte then adds six bits. For C2 B0, cp starts at 2 and becomes (2 <<
// 6) | 0x30 = 0xB0, the degree sign.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    // Each pass consumes at least one byte and adds one code point, so the byte count is an upper
    // bound.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp, min;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b >> 5) == 0x6) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b >> 4) == 0xE) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b >> 3) == 0x1E) {
            len = 4, cp = b & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Tested before the loop so that a sequence cut off by the end of the string is never read
        // past it.
        bool ok = i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, and gives two
        // U+FFFD, one for each byte. Surrogates and values beyond the Unicode range are refused as
        // well.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {

struct Line {
    std::size_t begin, end;  ///< code point range, trailing spaces included
    float width;             ///< without trailing spaces
};

/// Code points as the layout sees them: "\r\n" and "\r" become "\n", tabs spaces, other control
/// characters vanish.
std::vector<char32_t> Clean(std::string_view utf8) {
    auto cps = DecodeUtf8(utf8);
    std::vector<char32_t> out;
    out.reserve(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == '\r') {
            if (i + 1 < cps.size() && cps[i + 1] == '\n') continue;
            c = '\n';
        }
        // Tabs and lone carriage returns are converted before the control filter below, which
        // would otherwise drop them.
        if (c == '\t') c = ' ';
        if (c < 32 && c != '\n') continue;
        out.push_back(c);
    }
    return out;
}

// Holds references to the atlas and the text, so both must outlive it. Widths come out in screen
// pixels because each advance is multiplied by the scale.
class LineBreaker {
public:
    LineBreaker(const FontAtlas& atlas, float scale, const std::vector<char32_t>& text)
        : atlas_(atlas), scale_(scale), text_(text) {}

    float Advance(char32_t c) const { return atlas_.Find(c).advance * scale_; }

    float Width(std::size_t begin, std::size_t end) const {
        while (end > begin && text_[end - 1] == ' ') --end;
        float w = 0;
        for (std::size_t i = begin; i < end; ++i) w += Advance(text_[i]);
        return w;
    }

    std::vector<Line> Break(float maxWidth) const {
        std::vector<Line> lines;
        if (text_.empty()) return lines;
        std::size_t hardStart = 0;
        // Runs one step past the last character so that the end of the text closes the final
        // paragraph. "a\n" therefore gives two lines, [0,1) and the empty [2,2); the newline
        // itself belongs to neither.
        for (std::size_t i = 0; i <= text_.size(); ++i) {
            if (i < text_.size() && text_[i] != '\n') continue;
            BreakParagraph(hardStart, i, maxWidth, lines);
            hardStart = i + 1;
        }
        return lines;
    }

private:
    /// Greedy wrap of [begin, end): break at the last space that keeps the line inside maxWidth,
    /// or inside the word when it alone is too wide.
    void BreakParagraph(std::size_t begin, std::size_t end, float maxWidth, std::vector<Line>& lines) const {
        std::size_t start = begin;
        // A real space always has an index below end, so end can mark that the current line has no
        // space yet.
        std::size_t lastSpace = end;  // none
        float width = 0;
        for (std::size_t i = begin; i < end; ++i) {
            char32_t c = text_[i];
            float adv = Advance(c);
            if (c == ' ') {
                lastSpace = i;
                width += adv;
                continue;
            }
            // A line is broken only if it already shows something, so a single glyph wider than
            // maxWidth still gets placed. With advances of 10 and maxWidth 35, "ab cd" breaks at
            // 'c' (30 + 10 > 35) into [0,3), 20 wide, and [3,5).
            if (width + adv > maxWidth && Width(start, i) > 0) {
                std::size_t next = lastSpace != end ? lastSpace + 1 : i;
                lines.push_back({start, next, Width(start, next)});
                start = next;
                lastSpace = end;
                // The part of the word already scanned moves to the new line, so its width has to
                // be counted again there.
                width = Width(start, i);
            }
            width += adv;
        }
        lines.push_back({start, end, Width(start, end)});
    }

    const FontAtlas& atlas_;
    float scale_;
    const std::vector<char32_t>& text_;
};

// A line wider than the rect gives a negative remainder: centred text then sticks out on both
// sides, right-aligned text on the left.
float AlignX(TextAnchor a, const Rect& rect, float lineWidth) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return rect.x + (rect.width - lineWidth) / 2;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return rect.x + rect.width - lineWidth;
        default: return rect.x;
    }
}

float AlignY(TextAnchor a, const Rect& rect, float textHeight) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return rect.y + (rect.height - textHeight) / 2;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return rect.y + rect.height - textHeight;
        default: return rect.y;
    }
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, Rect rect, const TextSettings& settings) {
    TextLayout layout;
    int size = std::max(settings.fontSize, 1);
    auto text = Clean(utf8);
    // Must come before any texture coordinates are read, since drawing new glyphs can grow the
    // texture and move the old ones. Quads kept from an earlier layout may then hold outdated
    // coordinates.
    const FontAtlas* atlas = font.Ink(size, text);
    if (!atlas) return layout;
    layout.texture = atlas->texture;
    // Is 1 up to the largest atlas size. Above that the atlas is clamped, so size 200 uses the 128
    // atlas at 1.5625.
    float scale = static_cast<float>(size) / static_cast<float>(atlas->pixelSize);
    float lineHeight = atlas->lineHeight() * scale * settings.lineSpacing;

    LineBreaker breaker(*atlas, scale, text);
    // Infinity turns wrapping off because no width compares greater; newlines still break lines.
    float maxWidth = settings.wordWrap ? std::max(rect.width, 0.0f) : std::numeric_limits<float>::infinity();
    auto lines = breaker.Break(maxWidth);

    layout.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    layout.size = {widest, lineHeight * static_cast<float>(lines.size())};
    float top = std::round(AlignY(settings.alignment, rect, layout.size.y));
    layout.bounds = {AlignX(settings.alignment, rect, widest), top, widest, layout.size.y};

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float pen = std::round(AlignX(settings.alignment, rect, line.width));
        // Computed from the line number rather than by adding rounded steps, so rounding errors
        // don't build up: a line height of 16.4 gives offsets 0, 16 and 33 when top and ascent are
        // whole.
        float baseline = std::round(top + static_cast<float>(n) * lineHeight + atlas->ascent * scale);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas->Find(text[i]);
            // A glyph without a box, such as a space, gets no quad but still moves the pen below.
            if (g.quad.width > 0 && g.quad.height > 0) {
                GlyphQuad q;
                q.rect = {pen + g.quad.x * scale, baseline + g.quad.y * scale, g.quad.width * scale,
                          g.quad.height * scale};
                q.uvTopLeft = g.uvTopLeft;
                q.uvBottomRight = g.uvBottomRight;
                q.codepoint = text[i];
                q.line = static_cast<int>(n);
                layout.quads.push_back(q);
            }
            pen += g.advance * scale;
        }
    }
    return layout;
}

// Asks for the atlas without drawing into it, so measuring text leaves the texture untouched.
Vec2 MeasureText(Font& font, std::string_view utf8, int fontSize, float maxWidth, float lineSpacing) {
    int size = std::max(fontSize, 1);
    const FontAtlas* atlas = font.Atlas(size);
    if (!atlas) return {0, 0};
    float scale = static_cast<float>(size) / static_cast<float>(atlas->pixelSize);
    auto text = Clean(utf8);
    auto lines = LineBreaker(*atlas, scale, text).Break(maxWidth);
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    return {widest, atlas->lineHeight() * scale * lineSpacing * static_cast<float>(lines.size())};
}

}  // namespace platform
