// The column texts against the rule the game draws them by: every entry's
// line centre must stand by its rank's row.
#include <gtest/gtest.h>

#include <cmath>

#include "server/format/leaderboard_format.hpp"

namespace qv::leaderboard {
namespace {

// The game's rule for a vertically centred text, written out again here from
// the drawing code (top = y - floor(lines * h / 2), line k centred h / 2 below
// top + k * h), so a change in the library cannot move both sides at once.
double game_line_centre(int line, int lines) {
    double top = 1400 - std::floor(lines * 31 / 2.0);
    return top + 31.0 * line + 15.5;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines{""};
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

TEST(LeaderboardFormat, EveryRankLineFallsByItsRow) {
    std::vector<std::string> cells;
    for (int i = 1; i <= ranks; ++i) cells.push_back("NAME" + std::to_string(i));
    std::vector<std::string> lines = split_lines(column_text(cells));
    ASSERT_EQ(static_cast<int>(lines.size()), layout().lines);
    for (int rank = 1; rank <= ranks; ++rank) {
        SCOPED_TRACE(rank);
        int line = line_of_rank(rank);
        EXPECT_EQ(lines.at(static_cast<size_t>(line)), "NAME" + std::to_string(rank));
        double row = 187 + 93.0 * (rank - 1);
        double centre = game_line_centre(line, static_cast<int>(lines.size()));
        // Half a pixel past 4: the closest a 31 px line can come, see below.
        EXPECT_LE(std::abs(centre - row), 4.5);
        EXPECT_DOUBLE_EQ(centre - row, entry_offset());
    }
}

TEST(LeaderboardFormat, NoOtherBlockLiesCloserToTheRows) {
    // Every line count that holds 25 ranks, every first line: none brings the
    // lines nearer their rows than the chosen layout.
    double best = 1e9;
    for (int lines = 73; lines < 400; ++lines)
        for (int first = 0; first + 72 < lines; ++first)
            best = std::min(best, std::abs(game_line_centre(first, lines) - 187));
    EXPECT_DOUBLE_EQ(best, std::abs(entry_offset()));
    EXPECT_EQ(layout().lines, 79);
    EXPECT_EQ(layout().first_line, 0);
}

TEST(LeaderboardFormat, RanksWithoutAnEntryAndPaddingStayEmpty) {
    struct Case {
        std::vector<std::string> cells;
        int filled;
    };
    const Case cases[] = {
        {{}, 0}, {{"A"}, 1}, {std::vector<std::string>(25, "B"), 25}, {std::vector<std::string>(30, "C"), 25}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = split_lines(column_text(c.cells));
        ASSERT_EQ(static_cast<int>(lines.size()), layout().lines);
        int non_empty = 0;
        for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
            if (lines[static_cast<size_t>(line)].empty()) continue;
            ++non_empty;
            EXPECT_EQ((line - layout().first_line) % lines_per_rank, 0) << "text off a rank's line " << line;
        }
        EXPECT_EQ(non_empty, c.filled);
    }
}

TEST(LeaderboardFormat, ALineBreakInACellCannotPushTheLaterEntriesOffTheirRows) {
    std::vector<std::string> cells = {"A\nB", "C\r\nD", "E"};
    std::vector<std::string> lines = split_lines(column_text(cells));
    ASSERT_EQ(static_cast<int>(lines.size()), layout().lines);
    EXPECT_EQ(lines[static_cast<size_t>(line_of_rank(1))], "A B");
    EXPECT_EQ(lines[static_cast<size_t>(line_of_rank(2))], "C  D");
    EXPECT_EQ(lines[static_cast<size_t>(line_of_rank(3))], "E");
}

}  // namespace
}  // namespace qv::leaderboard
