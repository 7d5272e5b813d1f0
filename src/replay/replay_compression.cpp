#include "replay/replay_compression.hpp"

#include <lz4.h>
#include <lz4hc.h>

#include <cstdint>
#include <utility>

namespace qv {

namespace {

// Inputs come in frame order, most a few frames after the one before, so
// packing writes each input's frame as the frames since the previous input:
// short numbers that repeat, which LZ4 packs several times smaller.
constexpr unsigned long long max_frame_number = 1000000000000ULL;
// Set in the length when the frames are written as steps.
constexpr std::uint32_t stepped_flag = 0x80000000u;

// Rewrites every line that starts with digits; `step` maps the number to its new form.
template <class Step>
std::optional<std::string> renumbered(std::string_view text, Step step) {
    std::string out;
    out.reserve(text.size());
    unsigned long long previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        std::size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // Only numbers as the recorder writes them: no leading zero, twelve digits at most.
        if (digits == 0 || digits > 12 || (digits > 1 && line[0] == '0')) {
            out.append(line);
        } else {
            unsigned long long n = 0;
            for (std::size_t i = 0; i < digits; ++i) n = n * 10 + static_cast<unsigned>(line[i] - '0');
            std::optional<unsigned long long> written = step(n, previous);
            if (!written) return std::nullopt;
            out += std::to_string(*written);
            out.append(line.substr(digits));
        }
        if (end == std::string_view::npos) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string pack_replay(std::string_view plain) {
    // A text whose frames ever go back (never one the game recorded) is packed as it is.
    std::optional<std::string> stepped = renumbered(
        plain, [](unsigned long long frame, unsigned long long& previous) -> std::optional<unsigned long long> {
            if (frame < previous) return std::nullopt;
            std::swap(frame, previous);
            return previous - frame;
        });
    std::string_view text = stepped ? std::string_view(*stepped) : plain;
    const int size = static_cast<int>(text.size());
    const std::uint32_t head = static_cast<std::uint32_t>(size) | (stepped ? stepped_flag : 0);
    std::string out(4 + static_cast<std::size_t>(LZ4_compressBound(size)), '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((head >> (8 * i)) & 0xFF);
    int n = LZ4_compress_HC(text.data(), out.data() + 4, size, LZ4_compressBound(size), LZ4HC_CLEVEL_MAX);
    out.resize(n > 0 ? 4 + static_cast<std::size_t>(n) : 0);
    return out;
}

std::optional<std::string> unpack_replay(std::string_view packed, std::size_t cap) {
    if (packed.size() < 5 || packed.size() > static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(cap))) + 4)
        return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= static_cast<std::uint32_t>(static_cast<unsigned char>(packed[static_cast<std::size_t>(i)])) << (8 * i);
    const bool stepped = (size & stepped_flag) != 0;
    size &= ~stepped_flag;
    if (size == 0 || size > cap) return std::nullopt;
    std::string text(size, '\0');
    int n = LZ4_decompress_safe(packed.data() + 4, text.data(), static_cast<int>(packed.size() - 4),
                                static_cast<int>(size));
    if (n != static_cast<int>(size)) return std::nullopt;
    if (!stepped) return text;
    return renumbered(text,
                      [](unsigned long long step, unsigned long long& previous) -> std::optional<unsigned long long> {
                          if (step > max_frame_number - previous) return std::nullopt;
                          previous += step;
                          return previous;
                      });
}

}  // namespace qv
