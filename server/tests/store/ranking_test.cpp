// The board the game reads: best score per name, ties to the earlier
// submission, 25 ranks on the lines that stand beside the rank labels.
#include <gtest/gtest.h>

#include <thread>

#include "server/format/leaderboard_format.hpp"
#include "server/http/submission_query.hpp"
#include "support/http_probe.hpp"
#include "support/running_server.hpp"

namespace qv::server::test {
namespace {

void submit(int port, int score, const std::string& name, const std::string& fruit) {
    Reply r = request(port, "POST", submission_target(std::to_string(score), name, fruit));
    ASSERT_EQ(r.status, 200) << name << " " << score << ": " << r.body;
}

// The 25 rank cells of a column text, after checking that it has the layout's
// line count and that every other line is empty.
std::vector<std::string> cells(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? nl : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    EXPECT_EQ(static_cast<int>(lines.size()), leaderboard::layout().lines);
    std::vector<std::string> out(leaderboard::ranks);
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        bool rank_line = false;
        for (int rank = 1; rank <= leaderboard::ranks; ++rank)
            if (leaderboard::line_of_rank(rank) == line) {
                out[static_cast<size_t>(rank - 1)] = lines[static_cast<size_t>(line)];
                rank_line = true;
            }
        if (!rank_line) {
            EXPECT_EQ(lines[static_cast<size_t>(line)], "") << "padding line " << line;
        }
    }
    return out;
}

struct Columns {
    std::vector<std::string> names, fruits, scores;
};

Columns read_board(int port) {
    Columns c;
    for (auto [path, into] :
         {std::pair{names_path, &c.names}, std::pair{characters_path, &c.fruits}, std::pair{scores_path, &c.scores}}) {
        Reply r = request(port, "GET", path);
        EXPECT_EQ(r.status, 200);
        EXPECT_NE(r.headers.find("text/plain"), std::string::npos);
        *into = cells(r.body);
    }
    // A name stands after its indent, clear of the rank labels.
    for (std::string& name : c.names) {
        if (name.empty()) continue;
        EXPECT_EQ(name.rfind(std::string(leaderboard::name_indent, ' '), 0), 0u) << name;
        name.erase(0, leaderboard::name_indent);
    }
    return c;
}

std::vector<std::string> padded(std::vector<std::string> v) {
    v.resize(leaderboard::ranks);
    return v;
}

TEST(Ranking, AnEmptyBoardHasAllItsLinesEmpty) {
    TestDatabase db;
    RunningServer server(db);
    Columns c = read_board(server.port());
    EXPECT_EQ(c.names, padded({}));
    EXPECT_EQ(c.fruits, padded({}));
    EXPECT_EQ(c.scores, padded({}));
}

TEST(Ranking, EachNameStandsOnceWithItsBestScoreAndThatScoresFruit) {
    TestDatabase db;
    RunningServer server(db);
    submit(server.port(), 500, "ANNA7", "Apple");
    submit(server.port(), 900, "BOB", "Lemon");
    submit(server.port(), 987, "ANNA7", "SBerry");  // raises ANNA7 above BOB, with its new fruit
    submit(server.port(), 100, "ANNA7", "Pear");    // lower: changes nothing on the board
    Columns c = read_board(server.port());
    EXPECT_EQ(c.names, padded({"ANNA7", "BOB"}));
    EXPECT_EQ(c.fruits, padded({"SBerry", "Lemon"}));
    EXPECT_EQ(c.scores, padded({"987", "900"}));
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 4);  // every accepted one is kept
}

TEST(Ranking, EqualScoresGoToTheEarlierSubmission) {
    TestDatabase db;
    RunningServer server(db);
    submit(server.port(), 700, "FIRST", "Apple");
    submit(server.port(), 700, "SECOND", "Lemon");
    submit(server.port(), 700, "FIRST", "Orange");  // equalling one's own best keeps the older one
    submit(server.port(), 800, "THIRD", "Pear");
    Columns c = read_board(server.port());
    EXPECT_EQ(c.names, padded({"THIRD", "FIRST", "SECOND"}));
    EXPECT_EQ(c.fruits, padded({"Pear", "Apple", "Lemon"}));
}

TEST(Ranking, TwentySixPlayersLeaveOutTheLowest) {
    TestDatabase db;
    RunningServer server(db);
    std::vector<std::string> names, scores;
    for (int i = 0; i < 26; ++i) {
        // Sent lowest first, so the order on the board is the database's doing.
        submit(server.port(), 1000 + i, "P" + std::to_string(i), std::string(fruit_names[i % 7]));
    }
    for (int i = 25; i >= 1; --i) {
        names.push_back("P" + std::to_string(i));
        scores.push_back(std::to_string(1000 + i));
    }
    Columns c = read_board(server.port());
    EXPECT_EQ(c.names, names);
    EXPECT_EQ(c.scores, scores);
    EXPECT_EQ(c.fruits[0], std::string(fruit_names[25 % 7]));
}

TEST(Ranking, ManySubmissionsAtOnceKeepEveryOneAndTheBest) {
    TestDatabase db;
    RunningServer server(db);
    constexpr int threads = 8, each = 25;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t)
        senders.emplace_back([&, t] {
            for (int i = 0; i < each; ++i) {
                int score = 1 + t * each + i;
                submit(server.port(), score, score % 2 ? "ODD" : "EVEN", "Apple");
            }
        });
    for (auto& s : senders) s.join();
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), threads * each);
    Columns c = read_board(server.port());
    // The scores run from 1 to 200: EVEN's best is 200, ODD's 199.
    EXPECT_EQ(c.names, padded({"EVEN", "ODD"}));
    EXPECT_EQ(c.scores, padded({std::to_string(threads * each), std::to_string(threads * each - 1)}));
}

TEST(Ranking, TheLeaderboardPathsAnswerWithOneSlashToo) {
    // A proxy in front that merges slashes passes them on that way.
    TestDatabase db;
    RunningServer server(db);
    submit(server.port(), 10, "ANNA7", "SBerry");
    for (const char* path :
         {"/Quorvex/Quorvex_Names.php", "/Quorvex/Quorvex_Character.php", "/Quorvex/Quorvex_Scores.php"}) {
        Reply r = request(server.port(), "GET", path);
        EXPECT_EQ(r.status, 200) << path;
        EXPECT_EQ(cells(r.body)[0].empty(), false) << path;
    }
    EXPECT_EQ(request(server.port(), "GET", "/Quorvex///Quorvex_Names.php").status, 404);
    EXPECT_EQ(request(server.port(), "GET", "/Quorvex//Quorvex_Names.phpx").status, 404);
}

}  // namespace
}  // namespace qv::server::test
