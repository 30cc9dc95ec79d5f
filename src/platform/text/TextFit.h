#pragma once
// The pixel size a UI text is drawn at. The player's text size scales every text; a text that would
// then no longer fit, or a translation longer than the English, is shrunk until it takes no more room
// than its box, or than the English took at the normal size where that overflowed the box already.
#include "platform/Math.h"

#include <string_view>

namespace platform {

class Font;
class Text;

/// Whether `utf8` at `size` fits `box`: on one line, or wrapped at its width when `wordWrap` with no
/// word broken in two.
bool FitsBox(Font& font, std::string_view utf8, int size, Vec2 box, bool wordWrap);

/// The largest size from `size` down to `minSize` at which `utf8` fits `box`; `minSize` when none does.
int FitSize(Font& font, std::string_view utf8, Vec2 box, int size, int minSize, bool wordWrap);

/// The size to draw `shown` (what `text` reads as in the chosen language) at, in a box of `box`
/// pixels; `pixelsPerUnit` converts the text's font sizes to pixels.
int ShownSize(Font& font, const Text& text, std::string_view shown, Vec2 box, float pixelsPerUnit, float textScale);

}  // namespace platform
