#include "platform/sdl/packed_atlas.hpp"

#include <lz4.h>
#include <lz4hc.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/storage/durable_file.hpp"

namespace qv {

namespace {

constexpr char mark[8] = {'Q', 'V', 'A', 'T', 'L', 'Z', '4', '\0'};
constexpr std::size_t header_size = sizeof mark + 12;
constexpr std::uint32_t largest_side = 16384;
// LZ4 cannot pack better than about 255 to 1: a shorter block is a lie about the size.
constexpr std::uint64_t best_ratio = 255;
constexpr std::size_t largest_file = 64u << 20;

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

bool write_packed_atlas(const std::string& path, SDL_Surface* surface) {
    if (!surface) return false;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(surface, packed_atlas_format, 0));
    if (!pixels) return false;
    const int row = pixels->w * 4;
    std::vector<char> raw(static_cast<std::size_t>(row) * pixels->h);
    for (int y = 0; y < pixels->h; ++y)
        std::memcpy(raw.data() + static_cast<std::ptrdiff_t>(y) * row,
                    static_cast<const char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch, row);
    if (raw.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) return false;
    std::string packed(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))), '\0');
    // The slowest, tightest packing: it costs the build a second, the player nothing.
    int n = LZ4_compress_HC(raw.data(), packed.data(), static_cast<int>(raw.size()), static_cast<int>(packed.size()),
                            LZ4HC_CLEVEL_MAX);
    if (n <= 0) return false;
    std::string file(mark, sizeof mark);
    put32(file, static_cast<std::uint32_t>(pixels->w));
    put32(file, static_cast<std::uint32_t>(pixels->h));
    put32(file, static_cast<std::uint32_t>(n));
    file.append(packed.data(), static_cast<std::size_t>(n));
    return write_file_synced(path, file);
}

std::optional<PackedAtlas> PackedAtlas::open(const std::string& path) {
    FileContents f = read_file_capped(path, largest_file);
    if (f.status != ReadStatus::ok || f.bytes.size() < header_size || std::memcmp(f.bytes.data(), mark, sizeof mark) != 0)
        return std::nullopt;
    PackedAtlas a;
    a.width_ = get32(f.bytes, 8);
    a.height_ = get32(f.bytes, 12);
    std::uint32_t length = get32(f.bytes, 16);
    if (a.width_ == 0 || a.height_ == 0 || a.width_ > largest_side || a.height_ > largest_side) return std::nullopt;
    std::uint64_t raw = std::uint64_t{a.width_} * a.height_ * 4;
    if (length != f.bytes.size() - header_size || raw > static_cast<std::uint64_t>(LZ4_MAX_INPUT_SIZE) ||
        std::uint64_t{length} * best_ratio + 64 < raw)
        return std::nullopt;
    a.packed_ = f.bytes.substr(header_size);
    return a;
}

bool PackedAtlas::decode_into(void* pixels, int pitch) const {
    const int row = width() * 4;
    if (!pixels || pitch < row) return false;
    const int raw = row * height();
    if (pitch == row)
        return LZ4_decompress_safe(packed_.data(), static_cast<char*>(pixels), static_cast<int>(packed_.size()), raw) ==
               raw;
    // A padded destination takes the pixels through one row-packed buffer.
    std::vector<char> flat(static_cast<std::size_t>(raw));
    if (LZ4_decompress_safe(packed_.data(), flat.data(), static_cast<int>(packed_.size()), raw) != raw) return false;
    for (int y = 0; y < height(); ++y)
        std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    flat.data() + static_cast<std::ptrdiff_t>(y) * row, static_cast<std::size_t>(row));
    return true;
}

}  // namespace qv
