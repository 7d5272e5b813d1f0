// The automatic player in the four play rooms: over many seeds it must climb
// into the fourth band in most runs. A room or seed where it cannot is most
// likely a layout that leaves the climb no way on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/play_room_run.hpp"

namespace qv::test {
namespace {

constexpr int seeds = 50;
constexpr double band_four = 20000;  // the fruit is in band 4 above this height
constexpr double climb_top = 10000;  // no spawner creates anything higher up
constexpr long frame_cap = 14000;    // a whole climb takes a few thousand frames

class PlayRoomClimb : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayRoomClimb, ReachesBandFourInMostRuns) {
    const char* room = GetParam();
    GameContent content = load_game_content(QUORVEX_ASSET_DIR);
    int reached = 0;
    std::vector<double> heights;
    long frames = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        PlayRoomRun run(content, room, static_cast<unsigned long long>(seed));
        RunResult r = run.play(frame_cap, climb_top);
        frames += r.frames;
        if (r.best_y < band_four) ++reached;
        heights.push_back(51000 - r.best_y);
    }
    std::nth_element(heights.begin(), heights.begin() + seeds / 2, heights.end());
    std::printf("%s: %d of %d runs reached band 4; median height climbed %.0f px; %ld frames\n", room, reached, seeds,
                heights[seeds / 2], frames);
    // Enemies end some runs whatever the player does; a layout that leaves the
    // climb no way on ends most of them.
    EXPECT_GE(reached, 30) << room;
}

INSTANTIATE_TEST_SUITE_P(AutoPlayer, PlayRoomClimb,
                         ::testing::Values("game_world1", "game_world2", "game_world3", "game_world4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::test
