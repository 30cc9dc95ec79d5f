#pragma once
// The outline a billboard's quad is cut to. A software rasteriser shades every pixel a triangle
// covers, the empty corners of a tree's picture too (each reads the picture before it is thrown
// away), so the picture is drawn on a convex polygon round what can show instead of its rectangle.
#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

/// One mipmap level of a picture: RGBA rows, bottom first, its coverage in alpha.
struct PictureLevel {
    int width = 0, height = 0;
    const std::uint8_t* rgba = nullptr;
};

/// The corners (anticlockwise, at most `maxCorners`, in texels of level 0, within its rectangle)
/// of a convex polygon outside which no bilinear sample of any of `levels` (level 0 first, each a
/// half of the one before) reaches an alpha of one half: the sample mixes the 2 x 2 texels round
/// it, so it reaches one half only within half a texel of a texel that does. Empty when no texel
/// reaches it.
std::vector<Vec2> PictureOutline(const std::vector<PictureLevel>& levels, int maxCorners);

/// Twice the signed area of a polygon (positive when anticlockwise).
float TwiceArea(const std::vector<Vec2>& polygon);

}  // namespace platform
