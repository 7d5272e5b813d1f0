/*
 * Writes a 44-byte header and then the samples as signed 16-bit values. Integers are split into
 * bytes lowest first, so the file is little-endian whatever the host's byte order. The sizes come
 * ahead of the data, so they are worked out from the sample count before anything is written.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace snd {
namespace {

void put_u32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void put_u16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool write_wav(const std::string& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    constexpr std::uint16_t channels = 1, bits = 16;
    constexpr std::uint32_t block = channels * bits / 8;
    auto data_bytes = static_cast<std::uint32_t>(samples.size() * block);
    out.write("RIFF", 4);
    // The 36 header bytes that follow this field, plus the data.
    put_u32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, channels);
    put_u32(out, sample_rate);
    put_u32(out, sample_rate * block);
    put_u16(out, block);
    put_u16(out, bits);
    out.write("data", 4);
    put_u32(out, data_bytes);
    for (double x : samples) {
        // Both ends scale alike, to -32767 and 32767; 0.5 becomes 16384.
        long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(out);
}

}  // namespace snd
