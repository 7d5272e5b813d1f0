// The shop end to end through the real binary: coins earned in a scripted run
// buy a hat on the shop's items screen, the back button saves it, the game is
// closed, and the next launch owns and wears it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/temp_dir.hpp"
#include "support/new_player_loop.hpp"
#include "support/run_quorvex.hpp"
#include "support/saved_profile.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::new_player_plays;
using qv::testing::run_quorvex;
using qv::testing::saved_key;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// After the new player's run (seed 48 collects enough coins, on 980 from
// earlier launches): SHOP, the ITEMS tab, the cowboy hat's BUY and WEAR, the
// back button (to the game-over screen, which saves) and the window closed.
constexpr const char* then_buy = R"(640 up 39
660 tap 85 450
700 tap 240 92
730 tap 400 590
760 tap 400 590
790 tap 60 775
830 quit
)";

TEST(ShopEndToEnd, CoinsEarnedInARunBuyAHatThatTheNextLaunchWears) {
    TempDir dir;
    fs::path data = dir.path() / "data", trace = dir.path() / "trace.jsonl";
    fs::create_directories(data);
    write_bytes(data / "QV.dat", "[save]\ncoins=980\n");
    write_bytes(dir.path() / "input.txt", std::string(new_player_plays) + then_buy);
    ASSERT_EQ(run_quorvex("--headless --seed 48 --frames 900 --data-dir " + data.string() + " --input " +
                          (dir.path() / "input.txt").string() + " --trace " + trace.string() +
                          " --trace-types obj_game_over_score")
                  .exit_code,
              0);
    double earned = -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json f = nlohmann::json::parse(line);
        if (f["room"] == "gameover_score_screen" && earned < 0) earned = f["globals"]["Coins_player"];
    }
    ASSERT_GE(earned, 1000) << "the run's coins make the purse reach the hat's price";
    EXPECT_EQ(std::stod(saved_key(data, "coins")), earned - 1000);
    EXPECT_EQ(saved_key(data, "ocowboyhay"), "1");
    EXPECT_EQ(saved_key(data, "scowboyhat"), "1");

    fs::path next = dir.path() / "next.jsonl";
    ASSERT_EQ(run_quorvex("--headless --room game_world1 --frames 1 --data-dir " + data.string() + " --trace " +
                          next.string())
                  .exit_code,
              0);
    std::ifstream again(next);
    std::string line;
    ASSERT_TRUE(std::getline(again, line));
    nlohmann::json frame = nlohmann::json::parse(line);
    EXPECT_EQ(frame["globals"]["item2_cowboy_hat_obtained"], 1);
    EXPECT_EQ(frame["globals"]["item2_cowboy_hat_select"], 1);
}

}  // namespace
}  // namespace qv::test
