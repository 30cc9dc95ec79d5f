#pragma once
// A TrueType font and its glyph atlases, one texture per pixel size for every Latin-1 character (the
// degree sign included). A size's metrics are read on first use; a glyph is drawn into its texture
// when text first shows it (a screen uses a few dozen of the 190), so the texture stays small.
#include "platform/Gui.h"
#include "platform/Math.h"
#include "platform/Texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

namespace platform {

struct Glyph {
    bool present = false;
    Rect quad;       ///< relative to the pen on the baseline, pixels, y down
    Vec2 uvTopLeft;  ///< atlas texture coordinates (v up: textures keep the bottom row first)
    Vec2 uvBottomRight;
    float advance = 0;  ///< pen movement after the glyph
};

/// One pixel size of a font.
struct FontAtlas {
    int pixelSize = 0;  ///< em height in pixels
    float ascent = 0;   ///< above the baseline
    float descent = 0;  ///< below the baseline (positive)
    float lineGap = 0;
    std::shared_ptr<Texture> texture;  ///< white, coverage in alpha
    std::array<Glyph, 256> glyphs;     ///< by Latin-1 code

    float lineHeight() const { return ascent + descent + lineGap; }
    /// The glyph of `codepoint`, or of '?' for a character outside Latin-1 or missing from the font.
    const Glyph& Find(char32_t codepoint) const;
};

class Font {
public:
    /// Atlases are baked up to this size; larger text is drawn from it, scaled.
    static constexpr int kMaxAtlasSize = 128;

    /// Reads the font in `bytes` (TrueType), which must outlive the font; embedded data does.
    explicit Font(std::span<const std::uint8_t> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// False when the bytes are not a readable font; then there are no atlases.
    bool valid() const;
    /// The atlas for `pixelSize` (clamped to 1..kMaxAtlasSize): every glyph's metrics, enough to
    /// measure text; texture coordinates only for the glyphs drawn so far. Null if not valid.
    const FontAtlas* Atlas(int pixelSize);
    /// The same atlas with the glyphs of `text` drawn into its texture (its version goes up when that
    /// drew any; drawn glyphs may move when it grows). A character without a glyph is drawn as '?', as
    /// FontAtlas::Find gives it.
    const FontAtlas* Ink(int pixelSize, std::span<const char32_t> text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
