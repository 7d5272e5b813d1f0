#include "platform/common/picture_decode.hpp"

#include <cstring>
#include <memory>

#include "platform/common/sdl_image_library.hpp"

#ifndef __EMSCRIPTEN__
#include "platform/common/png_decode.hpp"
#endif

namespace qv {
namespace {

unsigned byte_at(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned long be32(std::string_view b, size_t i) {
    return (static_cast<unsigned long>(byte_at(b, i)) << 24) | (byte_at(b, i + 1) << 16) | (byte_at(b, i + 2) << 8) |
           byte_at(b, i + 3);
}
unsigned be16(std::string_view b, size_t i) { return (byte_at(b, i) << 8) | byte_at(b, i + 1); }

// The decoder's surfaces, freed on every path out.
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::string_view png_signature("\x89PNG\r\n\x1a\n", 8);

// A PNG opens with its signature and then the IHDR chunk: length, "IHDR",
// width and height as 32-bit big-endian numbers.
std::optional<PictureSize> png_size(std::string_view b) {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    unsigned long w = be32(b, 16), h = be32(b, 20);
    // A side beyond int's range is reported as the largest int: too large all the same.
    auto side = [](unsigned long v) { return static_cast<int>(v > 0x7FFFFFFFul ? 0x7FFFFFFFul : v); };
    return PictureSize{side(w), side(h)};
}

// A JPEG is a chain of segments, each a 0xFF marker with a 16-bit length; the
// start-of-frame segment (0xC0 to 0xCF but for 0xC4, 0xC8 and 0xCC) holds
// height then width.
std::optional<PictureSize> jpeg_size(std::string_view b) {
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byte_at(b, i) != 0xFF) return std::nullopt;
        unsigned marker = byte_at(b, i + 1);
        if (marker == 0xFF) {  // fill byte before a marker
            ++i;
            continue;
        }
        // Markers without a length: the stand-alone restart and start-of-image markers.
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or scan data before any frame
        unsigned length = be16(b, i + 2);
        if (length < 2) return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size() || length < 7) return std::nullopt;
            return PictureSize{static_cast<int>(be16(b, i + 7)), static_cast<int>(be16(b, i + 5))};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// True when the PNG's chunks, each its length, type, data and check, lie
// wholly inside the bytes up to an IEND chunk. libpng, fed from memory, loops
// for ever on a chunk that claims more bytes than the file holds, so such a
// picture never reaches it.
bool png_chunks_fit(std::string_view b) {
    size_t at = png_signature.size();
    while (at + 12 <= b.size()) {
        unsigned long length = be32(b, at);
        if (length > b.size() - at - 12) return false;
        bool end = b.substr(at + 4, 4) == "IEND";
        at += 12 + length;
        if (end) return true;
    }
    return false;
}

}  // namespace

std::optional<PictureSize> picture_header_size(std::string_view bytes) {
    if (bytes.substr(0, png_signature.size()) == png_signature) return png_size(bytes);
    if (bytes.size() >= 3 && byte_at(bytes, 0) == 0xFF && byte_at(bytes, 1) == 0xD8 && byte_at(bytes, 2) == 0xFF)
        return jpeg_size(bytes);
    return std::nullopt;
}

std::optional<PictureData> decode_picture(std::string_view bytes, int max_side, std::string& why) {
    std::optional<PictureSize> size = picture_header_size(bytes);
    if (!size) {
        why = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    auto too_large = [max_side](int w, int h) { return w > max_side || h > max_side; };
    if (size->width <= 0 || size->height <= 0 || too_large(size->width, size->height)) {
        why = "the picture claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels, more than " + std::to_string(max_side) + " x " + std::to_string(max_side);
        return std::nullopt;
    }
    if (bytes.size() > 0x7FFFFFFFu) {
        why = "the picture file is too large";
        return std::nullopt;
    }
    // Only the format the header names is tried: no other decoder sees the bytes.
    bool png = bytes.substr(0, png_signature.size()) == png_signature;
    if (png && !png_chunks_fit(bytes)) {
        why = "the picture's chunks run past its end";
        return std::nullopt;
    }
#ifndef __EMSCRIPTEN__
    // The desktop's SDL_image hands PNGs to libpng, whose own lines would reach
    // stderr; the browser's decodes them with stb_image, which prints nothing.
    if (png) {
        std::optional<PictureData> out = decode_png(bytes, why);
        if (out && too_large(out->width, out->height)) {
            why = "the decoded picture has a size its header did not announce";
            return std::nullopt;
        }
        return out;
    }
#endif
    const SdlImageLibrary* image = sdl_image(why);
    if (!image) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface loaded(rw ? image->load_typed_rw(rw, 1, png ? "PNG" : "JPG") : nullptr, SDL_FreeSurface);
    if (!loaded) {
        why = std::string("the picture cannot be decoded: ") + SDL_GetError();
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || too_large(loaded->w, loaded->h)) {
        why = "the decoded picture has a size its header did not announce";
        return std::nullopt;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        why = std::string("the picture cannot be converted: ") + SDL_GetError();
        return std::nullopt;
    }
    PictureData out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height);
    // RGBA32 keeps R, G, B, A in memory order, as PictureData does; rows may be padded.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width,
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    return out;
}

}  // namespace qv
