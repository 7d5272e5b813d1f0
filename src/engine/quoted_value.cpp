#include "engine/quoted_value.hpp"

namespace qv {

std::string quoted_value(std::string_view value) {
    std::size_t keep = value.size();
    if (keep > quoted_value_max) {
        keep = quoted_value_max;
        // Back to the start of a character: continuation bytes are 10xxxxxx.
        while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string out(value.substr(0, keep));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (keep < value.size()) out += "... (" + std::to_string(value.size() - keep) + " more bytes)";
    return out;
}

}  // namespace qv
