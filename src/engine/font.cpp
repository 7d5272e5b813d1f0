/*
 * Measures text against a glyph strip, adding up one advance per character and keeping the widest
 * line.
 */
#include "font.hpp"

#include <algorithm>

namespace qv {

int Font::advance(const Sprite& s, unsigned char c) const {
    if (!has_glyph(s, c)) return missing_width;
    int image = c - first_char;
    if (proportional && image < static_cast<int>(s.glyph_columns.size())) {
        auto [l, r] = s.glyph_columns[static_cast<size_t>(image)];
        // Columns 3 to 9 with a separation of 1 advance by 7.
        return std::max(0, r - l) + separation;
    }
    return s.width + separation;
}

int Font::text_width(const Sprite& s, const std::string& text) const {
    int widest = 0, line = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += advance(s, c);
    }
    // The last line has no newline to record it.
    return std::max(widest, line);
}

}  // namespace qv
