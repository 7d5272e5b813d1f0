#pragma once
// The leaderboard's column texts. The game draws each column as one block of
// text, left-aligned and vertically centred on y 1400, in the text font, beside
// a fixed column of rank labels 93 px apart (rank 1 at y 187). So the server
// decides where every entry falls by how many lines the block has and which
// line holds which rank. This file is the one place that fixes that layout:
// the server builds its replies with it and the game's alignment test checks
// it against the real font.
#include <span>
#include <string>

namespace qv::leaderboard {

// Height of one drawn line of the game's text font (its glyph strip height).
inline constexpr int line_height = 31;

// Where the game stands the rank labels and centres the column blocks.
inline constexpr int ranks = 25;
inline constexpr double first_row_y = 187;
inline constexpr double row_pitch = 93;
inline constexpr double block_centre_y = 1400;

// Centre of line `line` (from 0) of a block of `lines` lines, drawn as the game
// draws a vertically centred text: the top at centre - floor(lines * height / 2),
// each line `height` pixels below the one before.
double drawn_line_centre(int line, int lines, int height = line_height);

// The y of rank `rank`'s row (rank from 1).
double row_y(int rank);

// Three lines of text per rank make the 93 px pitch of the rows.
inline constexpr int lines_per_rank = 3;
static_assert(lines_per_rank * line_height == static_cast<int>(row_pitch));

// The block's size and its first entry's line: the smallest block whose entry
// lines lie nearest their rows. The floor in the centring and the odd line
// height put every line centre on a half pixel, so the best possible is an
// offset of 4.5 px, the same for every rank (an odd block of 79 lines, rank 1
// on line 0).
struct Layout {
    int lines;
    int first_line;
};
Layout layout();

// The line that holds rank `rank` (from 1).
int line_of_rank(int rank);

// How far below its row each entry's line centre falls (the same for all ranks).
double entry_offset();

// Spaces before each name in the names column: that column starts at x 5,
// under the rank labels (x 30 to about 75), and a space of the text font is 10 px wide.
inline constexpr int name_indent = 8;
std::string indented_name(const std::string& name);

// One column's reply: cells[0] on rank 1's line, cells[1] on rank 2's, ...;
// ranks without a cell and the padding lines stay empty. Cells past rank 25 are
// left out. A line break inside a cell becomes a space, since it would push
// every later entry off its row.
std::string column_text(std::span<const std::string> cells);

}  // namespace qv::leaderboard
