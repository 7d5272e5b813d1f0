#include "platform/common/png_decode.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace qv {

namespace {

struct PngSource {
    std::string_view bytes;
    std::size_t at = 0;
    char error[200] = "";  // libpng's reason, kept without allocating inside its error path
};

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::strncpy(source->error, message ? message : "unknown error", sizeof source->error - 1);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp png, png_bytep out, png_size_t n) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > source->bytes.size() - source->at) png_error(png, "the picture ends early");
    std::memcpy(out, source->bytes.data() + source->at, n);
    source->at += n;
}

// Frees libpng's structures however decoding ends.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Reads the picture into `rows`; false on an error, with the reason in the source.
// No C++ object lives in this frame: libpng leaves it by longjmp.
bool read_rgba(PngReader& r, PngSource& source, PictureData& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &source, on_read);
    png_read_info(r.png, r.info);
    // Every picture as 8-bit RGBA, as the game holds it.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    out.width = static_cast<int>(png_get_image_width(r.png, r.info));
    out.height = static_cast<int>(png_get_image_height(r.png, r.info));
    if (png_get_rowbytes(r.png, r.info) != static_cast<std::size_t>(out.width) * 4)
        png_error(r.png, "unexpected row size");
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height);
    rows.resize(static_cast<std::size_t>(out.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.rgba.data() + y * static_cast<std::size_t>(out.width));
    png_read_image(r.png, rows.data());
    png_read_end(r.png, nullptr);
    return true;
}

}  // namespace

std::optional<PictureData> decode_png(std::string_view bytes, std::string& why) {
    PngSource source{bytes};
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info) {
        why = "the picture cannot be decoded: out of memory";
        return std::nullopt;
    }
    PictureData out;
    std::vector<png_bytep> rows;
    if (!read_rgba(r, source, out, rows)) {
        why = std::string("the picture cannot be decoded: ") + source.error;
        return std::nullopt;
    }
    return out;
}

}  // namespace qv
