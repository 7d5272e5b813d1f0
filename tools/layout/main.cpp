// layout_tool: writes the four play rooms, game_world1.room to game_world4.room,
// from a fixed seed, after checking that every climb can be climbed.
//   layout_tool OUT_DIR [--seed N] [--height H]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "layout_check.hpp"
#include "play_rooms.hpp"

namespace {

int usage() {
    std::fprintf(stderr, "usage: layout_tool OUT_DIR [--seed N] [--height H]\n");
    return 2;
}

}  // namespace

// Returns 2 for a bad command line or height, 1 if a room has faults or cannot be written, and 0
// once all four are written.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string out_dir = argv[1];
    std::uint64_t seed = layout::default_seed;
    int height = layout::room_height;
    for (int i = 2; i < argc; ++i) {
        std::string flag = argv[i];
        // Every flag takes a value, so a flag standing last is an error; the branches below step i
        // past the value they read.
        if (i + 1 >= argc) return usage();
        if (flag == "--seed")
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (flag == "--height")
            height = std::atoi(argv[++i]);
        else
            return usage();
    }
    // The default height just passes and puts the camera follower at 51200 - 760 = 50440, which is
    // 560 pixels above y = 51000. A height that is not a number reads as 0 and stops here too.
    if (height < 51200) {
        std::fprintf(stderr, "layout_tool: a play room is at least 51200 pixels tall\n");
        return 2;
    }
    int failed = 0;
    for (const layout::PlayRoom& room : layout::play_rooms) {
        layout::RoomPlan plan = layout::plan_room(room, height, seed);
        layout::LayoutReport report = layout::check_layout(plan.spawners, plan.span);
        for (const std::string& fault : report.faults) std::fprintf(stderr, "%s: %s\n", room.name, fault.c_str());
        // A room with faults is not written, but the loop goes on, so one run reports the faults
        // of every room.
        if (!report.faults.empty()) {
            ++failed;
            continue;
        }
        std::string path = out_dir + "/" + room.name + ".room";
        std::ofstream file(path);
        file << layout::room_text(room, plan, seed);
        // A stream that failed to open stays failed through the write, so this one test covers
        // both.
        if (!file) {
            std::fprintf(stderr, "layout_tool: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf(
            "%s: %d platform and %d coin spawners, %d stepping stones, "
            "least slack %.0f px, longest step %.0f px\n",
            room.name, report.platform_spawners, report.coin_spawners, report.stepping_stones, report.least_slack,
            report.widest_step);
    }
    return failed ? 1 : 0;
}
