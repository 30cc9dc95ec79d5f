#include "platform/ImageDecode.h"

#include "platform/ImageHeader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Outside pictures go through libpng and libjpeg-turbo, which are fuzzed continuously upstream.
// stb_image_resize only scales pixels we have already decoded.
#include <jpeglib.h>
#include <png.h>

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

namespace {

/// Decoded pixels, RGBA, rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

std::string DecodePng(const std::string& bytes, long long maxPixels, Pixels& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The simplified API reads the header first, so the size is known before any pixel is inflated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::string("not a decodable image: ") + image.message;
    if (std::string why = CheckImageSize(image.width, image.height, maxPixels); !why.empty()) {
        png_image_free(&image);
        return why;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        return std::string("not a decodable image: ") + image.message;  // finish_read frees on failure too
    return "";
}

/// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
/// setjmp of the function that called the library. Only C calls run between that setjmp and the jump,
/// so no destructor is skipped.
struct JpegErrors {
    jpeg_error_mgr mgr{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void JpegFail(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
    cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void JpegQuiet(j_common_ptr) {}  // warnings (a corrupt stretch of data) are not printed on stderr

/// A progressive JPEG may hold thousands of scans, each redecoding the whole picture: beyond a
/// sane number the picture is refused (libjpeg-turbo's own tools stop at the same kind of limit).
constexpr int kMaxJpegScans = 256;
void JpegCountScans(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<JpegErrors*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(e->jump, 1);
    }
}

/// Reads the header: the size of the picture, in `cinfo`. False with the reason in `errors` if the
/// header is broken.
bool JpegReadHeader(jpeg_decompress_struct& cinfo, const std::string& bytes) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo.err);
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    return true;
}

/// Decodes the picture whose header was read into `rgba`, which holds the output size.
bool JpegReadPixels(jpeg_decompress_struct& cinfo, std::uint8_t* rgba) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo.err);
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(&cinfo);
    std::size_t row = static_cast<std::size_t>(cinfo.output_width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = rgba + cinfo.output_scanline * row;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

/// libjpeg can decode at 1/2, 1/4 or 1/8 of the size for a fraction of the work: the largest such
/// scale that still leaves the long side at least `maxSide` (the rest is scaled as any picture is).
unsigned JpegScaleDenominator(unsigned w, unsigned h, int maxSide) {
    unsigned longSide = std::max(w, h), denom = 1;
    if (maxSide <= 0) return 1;
    while (denom < 8 && longSide / (denom * 2) >= static_cast<unsigned>(maxSide)) denom *= 2;
    return denom;
}

std::string DecodeJpeg(const std::string& bytes, long long maxPixels, int maxSide, Pixels& out) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = &JpegFail;
    errors.mgr.output_message = &JpegQuiet;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = &JpegCountScans;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    auto fail = [&](const std::string& why) {
        jpeg_destroy_decompress(&cinfo);
        return why;
    };
    if (!JpegReadHeader(cinfo, bytes)) return fail(std::string("not a decodable image: ") + errors.message);
    if (std::string why = CheckImageSize(cinfo.image_width, cinfo.image_height, maxPixels); !why.empty())
        return fail(why);
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        return fail("not a decodable image: a CMYK JPEG");
    cinfo.out_color_space = JCS_EXT_RGBA;
    cinfo.scale_num = 1;
    cinfo.scale_denom = JpegScaleDenominator(cinfo.image_width, cinfo.image_height, maxSide);
    // The output size the library will produce at that scale, before anything is decoded.
    jpeg_calc_output_dimensions(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    if (!JpegReadPixels(cinfo, out.rgba.data())) return fail(std::string("not a decodable image: ") + errors.message);
    jpeg_destroy_decompress(&cinfo);
    return "";
}

}  // namespace

std::string DecodeImage(const std::string& bytes, const ImageLimits& limits, const std::string& name, Texture& out) {
    if (bytes.empty()) return "empty image";
    Pixels decoded;
    std::string why;
    ImageFormat format = ImageFormatOf(bytes);
    if (format == ImageFormat::Png) why = DecodePng(bytes, limits.maxPixels, decoded);
    else if (format == ImageFormat::Jpeg) why = DecodeJpeg(bytes, limits.maxPixels, limits.maxSide, decoded);
    else why = "not a decodable image (PNG or JPEG)";
    if (!why.empty()) return why;

    int keptW = 0, keptH = 0;
    FitInside(decoded.width, decoded.height, limits.maxSide, keptW, keptH);
    if (keptW != decoded.width || keptH != decoded.height) {
        std::vector<std::uint8_t> kept(static_cast<std::size_t>(keptW) * keptH * 4);
        if (!stbir_resize_uint8_srgb(decoded.rgba.data(), decoded.width, decoded.height, 0, kept.data(), keptW, keptH,
                                     0, 4, 3, 0))
            return "image could not be scaled down";
        decoded.rgba = std::move(kept);  // the full-size picture goes as soon as the small one exists
    }

    out.name = name;
    out.width = keptW;
    out.height = keptH;
    out.pixels.resize(decoded.rgba.size());
    std::size_t row = static_cast<std::size_t>(keptW) * 4;
    for (int y = 0; y < keptH; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(keptH - 1 - y) * row, decoded.rgba.data() + y * row,
                    row);
    out.version += 1;
    return "";
}

}  // namespace platform
