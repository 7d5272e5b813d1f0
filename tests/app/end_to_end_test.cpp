// The whole game loop through the real binary, from an empty data directory:
// a name typed on the keyboard, the title screen, a run to its end, and the
// new highscore reaching a real HTTP server on a loopback port.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include "app/settings_file.hpp"
#include "core/number_text.hpp"
#include "platform/temp_dir.hpp"
#include "server/format/leaderboard_format.hpp"
#include "support/loopback_servers.hpp"
#include "support/new_player_loop.hpp"
#include "support/png_picture.hpp"
#include "support/run_quorvex.hpp"
#include "support/saved_profile.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::new_player_plays;
using qv::testing::saved_key;
using qv::testing::TempDir;
using qv::testing::write_bytes;

int run_quorvex(const std::string& args) { return qv::testing::run_quorvex(args).exit_code; }

TEST(EndToEnd, ANewPlayersFirstRunEndsOnTheGameOverScreenAndItsHighscoreReachesTheServer) {
    // A score server stand-in that takes every POST and knows no banner.
    // The bodies come after the stand-in's record of each request, so its handler keeps them.
    std::mutex bodies_mutex;
    std::vector<std::string> bodies;
    qv::testing::WebServer server([&](httplib::Server& s) {
        s.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(bodies_mutex);
            bodies.push_back(req.body);
            res.set_content("ok", "text/plain");
        });
    });
    TempDir dir;
    write_bytes(dir.path() / "input.txt", new_player_plays);
    fs::path data = dir.path() / "data", trace = dir.path() / "trace.jsonl";
    std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    ASSERT_EQ(run_quorvex("--headless --seed 7 --frames 3000 --server " + address + " --data-dir " + data.string() +
                          " --input " + (dir.path() / "input.txt").string() + " --trace " + trace.string() +
                          " --trace-types obj_game_over_score"),
              0);

    std::vector<std::string> rooms;
    const nlohmann::json* over = nullptr;
    std::vector<nlohmann::json> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
    for (const auto& f : frames) {
        if (rooms.empty() || rooms.back() != f["room"]) rooms.push_back(f["room"]);
        if (!over && f["room"] == "gameover_score_screen" && !f["instances"].empty()) over = &f;
    }
    ASSERT_GE(rooms.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(rooms.begin(), rooms.begin() + 4),
              (std::vector<std::string>{"start_screen", "loading_screen", "main_screen", "random_game_loading"}));
    EXPECT_EQ(rooms[4].rfind("game_world", 0), 0u);
    EXPECT_EQ(rooms[5], "gameover_score_screen");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ((*over)["instances"][0]["new_highscore"], 1);
    double score = (*over)["globals"]["highscore_player"];
    EXPECT_GT(score, 0);

    auto key = [&](const char* k) { return saved_key(data, k); };
    EXPECT_EQ(key("pname"), "ANNA7");
    EXPECT_EQ(key("newgame"), "1");
    EXPECT_EQ(std::stod(key("highscore")), score);
    EXPECT_EQ(key("characterHS"), "1");

    Settings shipped;
    std::ostringstream ignored;
    apply_settings_file(fs::path(QUORVEX_ASSET_DIR) / settings_file_name, shipped, ignored);
    std::vector<qv::testing::ReceivedRequest> posts;
    for (const auto& s : server.received())
        if (s.method == "POST") posts.push_back(s);
    // The submission first, byte for byte; right after it the run's replay.
    ASSERT_EQ(posts.size(), 2u);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "/Quorvex/Quorvex_sendscore.php?game1&score=%.0f&code=%s&name=ANNA7&game=Apple", score,
                  shipped.access_code.c_str());
    EXPECT_EQ(posts[0].target, expected);
    EXPECT_EQ(posts[0].body, "");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "");
    std::snprintf(expected, sizeof expected, "/Quorvex/Quorvex_sendreplay.php?score=%.0f&code=%s&name=ANNA7&game=Apple",
                  score, shipped.access_code.c_str());
    EXPECT_EQ(posts[1].target, expected);
    write_bytes(dir.path() / "sent.replay", bodies[1]);
    auto replayed = qv::testing::run_quorvex("--headless --replay " + (dir.path() / "sent.replay").string());
    EXPECT_EQ(replayed.exit_code, 0) << replayed.output;
    char played[64];
    std::snprintf(played, sizeof played, "score %.0f fruit Apple", score);
    EXPECT_EQ(replayed.output.rfind(played, 0), 0u) << replayed.output;

    EXPECT_EQ(qv::testing::read_bytes(trace).find(shipped.access_code), std::string::npos)
        << "the access code is never traced";
}

// The whole loop as above with the score server bundled in the game, in step
// with the clock so its replies come as they would in play; after the run,
// the SCORES button of the game-over screen.
TEST(EndToEnd, TheBundledServerShowsANewHighscoreOnTheLeaderboardsFirstRow) {
    TempDir dir;
    write_bytes(dir.path() / "input.txt", std::string(new_player_plays) + "540 up 39\n560 tap 241 450\n");
    fs::path data = dir.path() / "data", trace = dir.path() / "trace.jsonl", shot = dir.path() / "board.png";
    ASSERT_EQ(run_quorvex("--headless --seed 7 --realtime --embedded-server --frames 620 --data-dir " + data.string() +
                          " --input " + (dir.path() / "input.txt").string() + " --trace " + trace.string() +
                          " --trace-types obj_highscore_online --screenshot 615:" + shot.string()),
              0);
    nlohmann::json last;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    ASSERT_EQ(last["room"], "highscore_screen");
    ASSERT_EQ(last["instances"].size(), 1u);
    std::string names = last["instances"][0]["Names"], scores = last["instances"][0]["Scores"];
    EXPECT_EQ(names.substr(0, names.find('\n')), leaderboard::indented_name("ANNA7")) << "rank 1's line";
    EXPECT_EQ(scores.substr(0, scores.find('\n')), qv::number_text(last["globals"]["highscore_player"]));

    // Drawn: white text on rank 1's name field, none on rank 2's.
    qv::testing::Picture board = qv::testing::load_png(shot);
    ASSERT_EQ(board.w, 480);
    auto white_in = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += board.at(x, y) == 0xFFFFFF;
        return n;
    };
    EXPECT_GT(white_in(80, 170, 190, 206), 40);
    EXPECT_EQ(white_in(80, 263, 190, 299), 0);

    // The game's own verifier thread played the run's replay again, within
    // the seconds between the game-over screen and the end of the launch.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "scores.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT state, score FROM replays", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "verified");
    EXPECT_EQ(sqlite3_column_int64(q, 1), static_cast<long long>(last["globals"]["highscore_player"].get<double>()));
    sqlite3_finalize(q);
    sqlite3_close(db);
}

}  // namespace
}  // namespace qv::test
