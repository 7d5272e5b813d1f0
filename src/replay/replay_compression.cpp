#include "replay/replay_compression.hpp"

#include <lz4.h>
#include <lz4hc.h>

#include <cstdint>

namespace qv {

std::string pack_replay(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::string out(4 + static_cast<std::size_t>(LZ4_compressBound(size)), '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(size) >> (8 * i)) & 0xFF);
    int n = LZ4_compress_HC(text.data(), out.data() + 4, size, LZ4_compressBound(size), LZ4HC_CLEVEL_MAX);
    out.resize(n > 0 ? 4 + static_cast<std::size_t>(n) : 0);
    return out;
}

std::optional<std::string> unpack_replay(std::string_view packed, std::size_t cap) {
    if (packed.size() < 5 || packed.size() > static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(cap))) + 4)
        return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(static_cast<unsigned char>(packed[static_cast<std::size_t>(i)])) << (8 * i);
    if (size == 0 || size > cap) return std::nullopt;
    std::string text(size, '\0');
    int n = LZ4_decompress_safe(packed.data() + 4, text.data(), static_cast<int>(packed.size() - 4), static_cast<int>(size));
    if (n != static_cast<int>(size)) return std::nullopt;
    return text;
}

}  // namespace qv
