#pragma once
// Lays a UTF-8 string out into glyph quads inside a screen rect (pixels, origin top-left, y down):
// font size, nine-way alignment, "\n" line breaks and word wrap. Text that does not fit overflows.
#include "platform/Gui.h"
#include "platform/text/Font.h"

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

struct TextSettings {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;   ///< break lines at spaces (inside a word when one word is too wide)
    float lineSpacing = 1;  ///< multiple of the font's line height
};

struct GlyphQuad {
    Rect rect;  ///< screen pixels
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
    char32_t codepoint = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;      ///< visible glyphs only (no quads for spaces)
    std::shared_ptr<Texture> texture;  ///< the atlas the quads sample
    int lineCount = 0;
    Vec2 size{0, 0};  ///< widest line x all lines
    Rect bounds;      ///< where the lines ended up
};

/// Lays `utf8` out in `rect`. An unreadable font gives an empty layout.
TextLayout LayoutText(Font& font, std::string_view utf8, Rect rect, const TextSettings& settings);

/// Width of the widest line and height of all lines, wrapping at `maxWidth` (no wrap by default).
Vec2 MeasureText(Font& font, std::string_view utf8, int fontSize,
                 float maxWidth = std::numeric_limits<float>::infinity(), float lineSpacing = 1);

/// Code points of `utf8`; a malformed sequence becomes U+FFFD. Visible for testing.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace platform
