// Icon decoding: PNG or JPEG bytes from a catalogue's icon address.
#include "FuzzSupport.h"

#include "platform/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Texture texture;
    std::string why = platform::DecodeImage(fuzz::Text(data, size), {1 << 20, 64}, "icon", texture);
    if (why.empty() && (texture.width > 64 || texture.height > 64 ||
                        texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4))
        __builtin_trap();
    return 0;
}
