#include "leaderboard_format.hpp"

#include <cmath>
#include <cstdlib>

namespace qv::leaderboard {

double drawn_line_centre(int line, int lines, int height) {
    double top = block_centre_y - std::floor(lines * height / 2.0);
    return top + height * line + height / 2.0;
}

double row_y(int rank) { return first_row_y + row_pitch * (rank - 1); }

namespace {

// Lines from rank 1's line to rank 25's.
constexpr int last_entry_offset = lines_per_rank * (ranks - 1);

}  // namespace

Layout layout() {
    Layout best{0, 0};
    double best_gap = 1e9;
    // Lines and rows share the pitch, so rank 1's gap is every rank's. A block
    // needs room for all 25 ranks; a few pitches larger, the gaps only repeat.
    for (int lines = last_entry_offset + 1; lines <= last_entry_offset + 1 + 4 * lines_per_rank; ++lines)
        for (int first = 0; first + last_entry_offset < lines; ++first) {
            double gap = std::abs(drawn_line_centre(first, lines) - row_y(1));
            if (gap < best_gap - 1e-9) {
                best_gap = gap;
                best = {lines, first};
            }
        }
    return best;
}

int line_of_rank(int rank) { return layout().first_line + lines_per_rank * (rank - 1); }

double entry_offset() { return drawn_line_centre(layout().first_line, layout().lines) - row_y(1); }

std::string indented_name(const std::string& name) { return std::string(name_indent, ' ') + name; }

std::string column_text(std::span<const std::string> cells) {
    const Layout l = layout();
    std::string text;
    for (int line = 0; line < l.lines; ++line) {
        if (line > 0) text += '\n';
        int from_first = line - l.first_line;
        if (from_first < 0 || from_first % lines_per_rank != 0) continue;
        size_t cell = static_cast<size_t>(from_first / lines_per_rank);
        if (cell < cells.size() && cell < static_cast<size_t>(ranks))
            for (char c : cells[cell]) text += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return text;
}

}  // namespace qv::leaderboard
