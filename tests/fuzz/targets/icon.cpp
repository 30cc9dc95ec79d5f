// Icon decoding: PNG or JPEG bytes from a catalogue's icon address, and the header read that the
// browser build checks before its own decoder sees them.
#include "FuzzSupport.h"

#include "platform/ImageDecode.h"
#include "platform/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes = fuzz::Text(data, size);
    platform::ImageHeader header = platform::ReadImageHeader(bytes);
    if (header.format != platform::ImageFormat::None && header.format != platform::ImageFormatOf(bytes))
        __builtin_trap();
    platform::Texture texture;
    std::string why = platform::DecodeImage(bytes, {1 << 20, 64}, "icon", texture);
    if (why.empty() && (texture.width > 64 || texture.height > 64 ||
                        texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4))
        __builtin_trap();
    return 0;
}
