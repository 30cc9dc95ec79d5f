#pragma once
// Writes RGBA pixels (rows from the top) as a PNG file, through stb_image_write.
#include <cstdint>
#include <string>

namespace platform {

/// False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace platform
