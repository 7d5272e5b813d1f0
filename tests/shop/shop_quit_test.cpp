// Quitting keeps what the shop changed since the last save, through the real
// binary: a hat bought and chosen, the game closed, and the next launch
// wearing it; quitting anywhere else writes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/wait.h>

#include "platform/temp_dir.hpp"
#include "support/saved_profile.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::TempDir;
using qv::testing::saved_key;
using qv::testing::write_bytes;

int run_quorvex(const std::string& args) {
    std::string command = std::string(QUORVEX_BINARY) + " --headless " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A returning player with 1000 coins.
void write_profile(const fs::path& data) {
    fs::create_directories(data);
    write_bytes(data / "QV.dat", "[save]\nnewgame=1\npname=ANNA\ncoins=1000\n");
}

// The cowboy hat's row: its buy button, then, once bought, its select button.
constexpr const char* buy_and_wear_the_cowboy_hat = R"(2 tap 400 590
20 tap 400 590
40 quit
)";

TEST(ShopQuit, AHatBoughtAndChosenSurvivesClosingTheGameAndIsWornNextTime) {
    TempDir dir;
    fs::path data = dir.path() / "data";
    write_profile(data);
    write_bytes(dir.path() / "input.txt", buy_and_wear_the_cowboy_hat);
    ASSERT_EQ(run_quorvex("--room shop_items_screen --frames 100 --data-dir " + data.string() + " --input " +
                          (dir.path() / "input.txt").string()),
              0);
    EXPECT_EQ(saved_key(data, "coins"), "0");
    EXPECT_EQ(saved_key(data, "ocowboyhay"), "1");
    EXPECT_EQ(saved_key(data, "scowboyhat"), "1");
    EXPECT_EQ(saved_key(data, "noselect"), "0");

    fs::path trace = dir.path() / "trace.jsonl";
    ASSERT_EQ(run_quorvex("--room game_world1 --frames 2 --data-dir " + data.string() + " --trace " + trace.string() +
                          " --trace-types o_char"),
              0);
    std::ifstream in(trace);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    nlohmann::json frame = nlohmann::json::parse(line);
    EXPECT_EQ(frame["globals"]["item2_cowboy_hat_obtained"], 1);
    EXPECT_EQ(frame["globals"]["item2_cowboy_hat_select"], 1);
    EXPECT_EQ(frame["instances"].size(), 1u);
}

// The same purchase, then the back key and the exit dialog's QUIT.
TEST(ShopQuit, AHatBoughtAndChosenSurvivesTheExitDialog) {
    TempDir dir;
    fs::path data = dir.path() / "data";
    write_profile(data);
    write_bytes(dir.path() / "input.txt", "2 tap 400 590\n20 tap 400 590\n40 down 8\n41 up 8\n50 tap 104 556\n");
    ASSERT_EQ(run_quorvex("--room shop_items_screen --frames 200 --data-dir " + data.string() + " --input " +
                          (dir.path() / "input.txt").string()),
              0);
    EXPECT_EQ(saved_key(data, "coins"), "0");
    EXPECT_EQ(saved_key(data, "ocowboyhay"), "1");
    EXPECT_EQ(saved_key(data, "scowboyhat"), "1");
}

TEST(ShopQuit, QuittingWritesOnlyWhatTheShopChanged) {
    struct Case {
        const char* room;
        const char* input;
        const char* coins_after;
    };
    for (Case c : {Case{"shop_items_screen", "30 quit\n", "1000"},        // nothing bought: nothing written
                   Case{"shop_characters_screen", "2 tap 400 346\n30 quit\n", "500"},
                   Case{"main_screen", "30 quit\n", "1000"}}) {
        SCOPED_TRACE(std::string(c.room) + ": " + c.input);
        TempDir dir;
        fs::path data = dir.path() / "data";
        write_profile(data);
        const std::string before = qv::testing::read_bytes(data / "QV.dat");
        write_bytes(dir.path() / "input.txt", c.input);
        ASSERT_EQ(run_quorvex(std::string("--room ") + c.room + " --frames 100 --data-dir " + data.string() +
                              " --input " + (dir.path() / "input.txt").string()),
                  0);
        EXPECT_EQ(saved_key(data, "coins"), c.coins_after);
        if (std::string(c.coins_after) == "1000") {
            EXPECT_EQ(qv::testing::read_bytes(data / "QV.dat"), before) << "the file is untouched";
        }
    }
}

}  // namespace
}  // namespace qv::test
