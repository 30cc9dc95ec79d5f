/*
 * Picks a pixel size by laying text out at trial sizes and comparing the measured extent with a
 * box. ShownSize turns the text's units into pixel limits and chooses the box, FitSize searches
 * between those limits, and FitsBox judges each trial. Nothing is cached here, so every trial
 * measures the string again.
 */
#include "platform/text/TextFit.h"

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

Vec2 Measure(Font& font, std::string_view utf8, int size, float width, bool wordWrap) {
    return MeasureText(font, utf8, size, wordWrap ? width : std::numeric_limits<float>::infinity());
}

/// The width of the widest word: wrapping breaks inside a word only when it is wider than the box.
float WidestWord(Font& font, std::string_view utf8, int size) {
    float widest = 0;
    std::size_t from = 0;
    while (from < utf8.size()) {
        // The last word has no separator after it, so npos is cut to the length; repeated
        // separators give end == from and are skipped.
        std::size_t end = std::min(utf8.find_first_of(" \n", from), utf8.size());
        if (end > from) widest = std::max(widest, MeasureText(font, utf8.substr(from, end - from), size).x);
        from = end + 1;
    }
    return widest;
}

}  // namespace

bool FitsBox(Font& font, std::string_view utf8, int size, Vec2 box, bool wordWrap) {
    Vec2 m = Measure(font, utf8, size, box.x, wordWrap);
    if (m.x > box.x + 0.5f || m.y > box.y + 0.5f) return false;
    // A word broken across lines still measures within the width, so only this check rejects it.
    return !wordWrap || WidestWord(font, utf8, size) <= box.x + 0.5f;
}

int FitSize(Font& font, std::string_view utf8, Vec2 box, int size, int minSize, bool wordWrap) {
    auto fits = [&](int s) { return FitsBox(font, utf8, s, box, wordWrap); };
    if (fits(size)) return size;
    // Bisection relies on a smaller size fitting whenever a larger one does. With 10 to 19, 14 is
    // tried first, then 17 if it fits or 11 if not.
    int lo = minSize, hi = size - 1, fitted = minSize;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            fitted = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fitted;
}

int ShownSize(Font& font, const Text& text, std::string_view shown, Vec2 box, float pixelsPerUnit, float textScale) {
    const int normal = std::max(1, int(std::lround(float(text.fontSize) * pixelsPerUnit)));
    const int size = std::max(1, int(std::lround(float(normal) * textScale)));
    // Both upper bounds are at least 1, so the clamp's range is never inverted, even when
    // textScale shrinks size below normal.
    const int minSize = std::clamp(int(std::lround(float(text.minSize) * pixelsPerUnit)), 1, std::min(normal, size));
    if (text.bestFit) return FitSize(font, shown, box, size, minSize, text.wordWrap);
    if (shown == text.text && size <= normal) return size;
    // A box the English overflows by design (a caption wider than its rect) keeps the room it took.
    Vec2 english = Measure(font, text.text, normal, box.x, text.wordWrap);
    // With a box 100 wide and English 130 wide, the translation may take 130.
    Vec2 room{std::max(box.x, english.x), std::max(box.y, english.y)};
    return FitSize(font, shown, room, size, minSize, text.wordWrap);
}

}  // namespace platform
