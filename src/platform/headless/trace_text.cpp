#include "platform/headless/trace_text.hpp"

namespace qv {

namespace {

// The length of the well-formed UTF-8 character at the start of `t`, or 0:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t character_length(std::string_view t) {
    auto at = [&t](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (t.size() < n || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string trace_text(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t n = character_length(text);
        if (n == 0) {
            const auto byte = static_cast<unsigned char>(text[0]);
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
            n = 1;
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace qv
