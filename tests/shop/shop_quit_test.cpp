// Quitting from a shop saves nothing, through the real binary: a hat bought
// and worn, then the game quit (closed, or through the exit dialog's QUIT),
// leaves the profile byte for byte as it was; the purchase and its coins go
// back together. Leaving by the back button instead does save them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/temp_dir.hpp"
#include "support/run_quorvex.hpp"
#include "support/saved_profile.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::read_bytes;
using qv::testing::run_quorvex;
using qv::testing::saved_key;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// A returning player with 1000 coins, the cowboy hat's price.
constexpr const char* returning_player = "[save]\nnewgame=1\npname=ANNA\ncoins=1000\n";
// The cowboy hat's row: its buy button, then, once bought, its select button.
constexpr const char* buy_and_wear_the_cowboy_hat = "2 tap 400 590\n20 tap 400 590\n";

std::vector<nlohmann::json> trace_frames(const fs::path& trace) {
    std::vector<nlohmann::json> frames;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
    return frames;
}

// The names of the files in the data directory, sorted.
std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShopQuit, QuittingAfterAPurchaseLeavesTheProfileByteForByte) {
    struct Case {
        const char* how;
        const char* then;
    };
    for (Case c : {Case{"the game closed", "40 quit\n"},
                   Case{"the exit dialog's QUIT", "40 down 8\n41 up 8\n50 tap 104 556\n"}}) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        fs::path data = dir.path() / "data", trace = dir.path() / "trace.jsonl";
        fs::create_directories(data);
        write_bytes(data / "QV.dat", returning_player);
        write_bytes(dir.path() / "input.txt", std::string(buy_and_wear_the_cowboy_hat) + c.then);
        ASSERT_EQ(run_quorvex("--headless --room shop_items_screen --frames 200 --data-dir " + data.string() +
                              " --input " + (dir.path() / "input.txt").string() + " --trace " + trace.string() +
                              " --trace-types obj_shop_Back_button")
                      .exit_code,
                  0);
        std::vector<nlohmann::json> frames = trace_frames(trace);
        ASSERT_FALSE(frames.empty());
        ASSERT_LT(frames.size(), 200u) << "the quit ended the run";
        const nlohmann::json& last = frames.back()["globals"];
        EXPECT_EQ(last["Coins_player"], 0) << "the hat was paid for before the quit";
        EXPECT_EQ(last["item2_cowboy_hat_obtained"], 1);
        EXPECT_EQ(last["item2_cowboy_hat_select"], 1);
        for (const nlohmann::json& f : frames)
            for (const nlohmann::json& e : f["events"]) {
                if (e["kind"] == "save_file") {
                    EXPECT_EQ(e["wrote"], "") << "frame " << f["frame"];
                }
            }

        EXPECT_EQ(read_bytes(data / "QV.dat"), returning_player);
        EXPECT_EQ(files_in(data), std::vector<std::string>{"QV.dat"}) << "no backup, no temporary file";
    }
}

// The same taps, then the shop's back button: the purchase is saved, so the
// quits above saved nothing because they were quits, not because nothing was bought.
TEST(ShopQuit, TheBackButtonAfterThePurchaseSavesIt) {
    TempDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    write_bytes(data / "QV.dat", returning_player);
    write_bytes(dir.path() / "input.txt", std::string(buy_and_wear_the_cowboy_hat) + "40 tap 60 775\n70 quit\n");
    ASSERT_EQ(run_quorvex("--headless --room shop_items_screen --frames 200 --data-dir " + data.string() + " --input " +
                          (dir.path() / "input.txt").string())
                  .exit_code,
              0);
    EXPECT_EQ(saved_key(data, "coins"), "0");
    EXPECT_EQ(saved_key(data, "ocowboyhay"), "1");
    EXPECT_EQ(saved_key(data, "scowboyhat"), "1");
}

// The next launch after a quit in the shop starts from the saved profile: the
// coins back, the hat neither owned nor worn.
TEST(ShopQuit, TheNextLaunchHasTheCoinsAndNotTheHat) {
    TempDir dir;
    fs::path data = dir.path() / "data", trace = dir.path() / "next.jsonl";
    fs::create_directories(data);
    write_bytes(data / "QV.dat", returning_player);
    write_bytes(dir.path() / "input.txt", std::string(buy_and_wear_the_cowboy_hat) + "40 quit\n");
    ASSERT_EQ(run_quorvex("--headless --room shop_items_screen --frames 100 --data-dir " + data.string() + " --input " +
                          (dir.path() / "input.txt").string())
                  .exit_code,
              0);
    ASSERT_EQ(run_quorvex("--headless --room game_world1 --frames 1 --data-dir " + data.string() + " --trace " +
                          trace.string() + " --trace-types o_char")
                  .exit_code,
              0);
    std::vector<nlohmann::json> frames = trace_frames(trace);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["globals"]["Coins_player"], 1000);
    EXPECT_EQ(frames[0]["globals"]["item2_cowboy_hat_obtained"], 0);
    EXPECT_EQ(frames[0]["globals"]["item2_cowboy_hat_select"], 0);
}

}  // namespace
}  // namespace qv::test
