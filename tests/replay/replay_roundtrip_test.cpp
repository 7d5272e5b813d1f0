// Runs played through the real binary are recorded as replays, and
// `--replay` plays each to the game-over screen with the score and fruit the
// run itself ended with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/temp_dir.hpp"
#include "support/new_player_loop.hpp"
#include "support/run_quorvex.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::new_player_plays;
using qv::testing::run_quorvex;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// Steered by the tilt on every frame: a slow sway.
std::string swaying_tilt(int frames) {
    std::ostringstream s;
    for (int f = 0; f < frames; ++f) s << f << " tilt " << 0.6 * std::sin(f / 40.0) << '\n';
    return s.str();
}

struct HonestRun {
    const char* name;
    const char* room;
    const char* save;  // QV.dat before the run
    std::string input;
    const char* effect;  // a type the run must show, or ""
};

const std::vector<HonestRun> honest_runs{
    {"keys", "game_world1", "", "0 down 39\n40 up 39\n100 down 37\n130 up 37\n", ""},
    {"tilt", "game_world2", "", swaying_tilt(3000), ""},
    {"pause_and_resume", "game_world2", "", "80 focus-lost\n120 tap 100 420\n200 down 39\n260 up 39\n",
     "obj_resume_button"},
    {"jetpack_worn_items", "game_world4",
     "[save]\nsapple=0\nsstrawberry=1\nostrawberry=1\nnoselect=0\nonerdglasses=1\nsnerdglasses=1\nocowboyhay="
     "1\nscowboyhat=1\n"
     "jetpack=1\nshield=1\n",
     "20 tap 70 770\n30 down 39\n90 up 39\n", "obj_jet_pack_boost_effect"},
    {"shield", "game_world1", "[save]\nshield=1\n", "20 tap 440 770\n25 down 37\n70 up 37\n",
     "obj_power_shield_effect"},
    // The run begins late in the launch, after the name entry and the title.
    {"from_the_title", "", "", new_player_plays, ""},
    // A restart with R begins a run of its own, with a seed of its own.
    {"after_a_restart", "game_world1", "", "30 down 82\n31 up 82\n60 down 39\n100 up 39\n", ""},
};

class HonestReplay : public ::testing::TestWithParam<HonestRun> {};

TEST_P(HonestReplay, PlaysAgainToTheSameScoreAndFruit) {
    const HonestRun& run = GetParam();
    TempDir dir;
    fs::path data = dir.path() / "data", trace = dir.path() / "trace.jsonl", replay = dir.path() / "run.replay";
    fs::create_directories(data);
    if (*run.save) write_bytes(data / "QV.dat", run.save);
    write_bytes(dir.path() / "input.txt", run.input);
    std::string types = std::string("o_char") + (*run.effect ? std::string(",") + run.effect : "");
    std::string room = *run.room ? std::string(" --room ") + run.room : "";
    auto played = run_quorvex("--headless --seed 3 --frames 4000" + room + " --data-dir " + data.string() +
                              " --input " + (dir.path() / "input.txt").string() + " --trace " + trace.string() +
                              " --trace-types " + types + " --save-replay " + replay.string());
    ASSERT_EQ(played.exit_code, 0) << played.output;

    // A frame's trace shows the room its end changed to, so the run's first
    // frame is the one after the frame its fruit first shows in (frame 0 when
    // the launch starts in the play room).
    long first_frame = -1, last_frame = -1;
    double score = -1, fruit_id = -1;
    bool effect_seen = !*run.effect;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json f = nlohmann::json::parse(line);
        for (const auto& i : f["instances"]) {
            effect_seen = effect_seen || i["type"] == run.effect;
            if (i["type"] == "o_char" && i["id"] != fruit_id && score < 0) {
                fruit_id = i["id"];
                first_frame = f["frame"].get<long>() + (f["frame"] == 0 ? 0 : 1);
            }
        }
        if (f["room"] == "gameover_score_screen" && score < 0) {
            score = f["globals"]["last_score"];
            last_frame = f["frame"];
        }
    }
    ASSERT_GE(score, 0) << "the run ends on the game-over screen";
    EXPECT_TRUE(effect_seen) << run.effect;
    auto again = run_quorvex("--headless --replay " + replay.string());
    ASSERT_EQ(again.exit_code, 0) << again.output;
    std::ostringstream expected;
    const char* fruit = std::string(run.save).find("sstrawberry=1") != std::string::npos ? "SBerry" : "Apple";
    expected << "score " << score << " fruit " << fruit << " frames " << last_frame - first_frame + 1 << '\n';
    EXPECT_EQ(again.output, expected.str());
}

INSTANTIATE_TEST_SUITE_P(Runs, HonestReplay, ::testing::ValuesIn(honest_runs),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay is an input file: its inputs play under --input as they are.
TEST(ReplayFile, IsAnInputFileOfTheHeadlessRunner) {
    TempDir dir;
    fs::path replay = dir.path() / "run.replay";
    write_bytes(dir.path() / "input.txt", "0 down 39\n40 up 39\n");
    ASSERT_EQ(run_quorvex("--headless --room game_world1 --frames 2000 --input " + (dir.path() / "input.txt").string() +
                          " --save-replay " + replay.string())
                  .exit_code,
              0);
    EXPECT_EQ(run_quorvex("--headless --room game_world1 --frames 10 --input " + replay.string()).exit_code, 0);
}

}  // namespace
}  // namespace qv::test
