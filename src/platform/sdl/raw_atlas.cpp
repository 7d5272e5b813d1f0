/*
 * Saves an SDL surface as a short header followed by bare pixel rows, and loads it back. Writer
 * and reader share the mark, the field order and the unpadded row layout, so a change to one needs
 * the same change in the other. The reader checks the mark, the side lengths and the file size
 * before it allocates, then hands the caller a surface to free.
 */
#include "platform/sdl/raw_atlas.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace qv {

namespace {

constexpr char mark[8] = {'Q', 'V', 'R', 'G', 'B', 'A', '1', '\0'};
constexpr std::uint32_t largest_side = 16384;

void put32(std::ofstream& out, std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

bool get32(std::ifstream& in, std::uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    // The top byte is widened first: promoted to int, a value of 128 or more shifted by 24 would
    // run into the sign bit.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    return true;
}

}  // namespace

bool write_raw_atlas(const std::string& path, SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(mark, sizeof mark);
    put32(out, static_cast<std::uint32_t>(s->w));
    put32(out, static_cast<std::uint32_t>(s->h));
    // Rows are stepped by pitch but written w * 4 bytes long, so row padding stays out of the
    // file.
    for (int y = 0; y < s->h; ++y)
        out.write(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, s->w * 4);
    return static_cast<bool>(out);
}

SDL_Surface* read_raw_atlas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[8];
    std::uint32_t w = 0, h = 0;
    if (!in.read(head, sizeof head) || std::memcmp(head, mark, sizeof mark) != 0 || !get32(in, w) || !get32(in, h))
        return nullptr;
    if (w == 0 || h == 0 || w > largest_side || h > largest_side) return nullptr;
    // The file must hold exactly the pixels it announces, checked before
    // anything that size is allocated.
    std::streamoff pixels_at = in.tellg();
    in.seekg(0, std::ios::end);
    // A 2 x 3 picture needs 24 bytes after the header; a longer file is refused as well as a
    // shorter one.
    if (in.tellg() - pixels_at != static_cast<std::streamoff>(w) * h * 4) return nullptr;
    in.seekg(pixels_at);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (std::uint32_t y = 0; y < h; ++y) {
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, std::streamsize(w) * 4)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    }
    return s;
}

}  // namespace qv
