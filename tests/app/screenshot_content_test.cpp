// The headless screenshot of the play room judged on what it shows: the
// backdrop covers the view, and the fruit is where the trace says it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "platform/temp_dir.hpp"
#include "support/png_picture.hpp"
#include "support/run_quorvex.hpp"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::load_png;
using testing::Picture;
using testing::run_quorvex;
using testing::TempDir;
using testing::write_bytes;

class ScreenshotContent : public ::testing::Test {
protected:
    TempDir dir;
    // Shoots frame 5 of the climb room, with or without the fruit; fills the
    // fruit's view position from the trace.
    Picture shoot(bool with_fruit, double* fruit_x = nullptr, double* fruit_y = nullptr) {
        fs::path room = dir.path() / (with_fruit ? "with.room" : "without.room");
        write_bytes(room, std::string("size 480 3000\nview 0 2000 480 854 follow obj_camera_follower 0 427\n"
                                      "obj_globals_ingame 0 0\nobj_start_floor 0 2800\n") +
                              (with_fruit ? "o_char 240 2771\n" : "") + "obj_camera_follower 240 2640\n");
        fs::path shot = dir.path() / (with_fruit ? "with.png" : "without.png");
        fs::path trace = dir.path() / "trace.jsonl";
        auto r = run_quorvex("--headless --frames 6 --room-file " + room.string() + " --screenshot 5:" + shot.string() +
                             " --trace " + trace.string() + " --data-dir " + dir.path().string());
        EXPECT_EQ(r.exit_code, 0) << r.output;
        if (fruit_x) {
            std::ifstream in(trace);
            std::string line;
            for (int i = 0; i <= 5; ++i) std::getline(in, line);
            auto frame = nlohmann::json::parse(line);
            double view_y = 0;
            for (const auto& inst : frame["instances"]) {
                if (inst["type"] == "o_char") {
                    *fruit_x = inst["x"].get<double>();
                    *fruit_y = inst["y"].get<double>();
                }
                // The view keeps the follower 427 pixels below its top, within the room.
                if (inst["type"] == "obj_camera_follower")
                    view_y = std::clamp(inst["y"].get<double>() - 427, 0.0, 3000.0 - 854);
            }
            *fruit_y -= view_y;
        }
        return load_png(shot);
    }
};

TEST_F(ScreenshotContent, TheBackdropCoversTheViewAndTheFruitStandsOutOfItWhereItIs) {
    double fx = -1, fy = -1;
    Picture with = shoot(true, &fx, &fy);
    Picture without = shoot(false);
    ASSERT_EQ(with.w, 480);
    ASSERT_EQ(with.h, 854);
    ASSERT_EQ(without.w, 480);
    ASSERT_GE(fx, 0);

    long black = 0;
    for (std::uint32_t c : with.rgb) black += c == 0;
    EXPECT_LT(black, static_cast<long>(with.rgb.size()) / 100) << "the backdrop leaves the view black";

    // Near the fruit the two pictures differ; far from it they are the same.
    auto differing = [&](int x0, int y0, int x1, int y1) {
        long n = 0;
        for (int y = std::max(0, y0); y < std::min(854, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(480, x1); ++x) n += with.at(x, y) != without.at(x, y);
        return n;
    };
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    EXPECT_GT(differing(x - 20, y - 20, x + 20, y + 20), 400) << "no fruit at " << x << "," << y;
    // Beside it, below the HUD (whose score counts the fruit's climb), nothing changed.
    EXPECT_EQ(differing(0, 80, x - 100, 854) + differing(x + 100, 80, 480, 854), 0)
        << "the fruit changed the picture far from it";
}

}  // namespace
}  // namespace qv
