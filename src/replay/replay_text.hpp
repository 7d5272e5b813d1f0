#pragma once
// A replay: what it takes to play one run again frame for frame. It is an
// input file of the headless runner whose leading comment lines name the
// run, so `--input` plays its inputs as they are:
//   # quorvex replay
//   # logic 1                  the version of the rules it was played under
//   # room game_world2         the play room
//   # seed 8812350911          the seed the run began from
//   # control tilt|touch       the control mode (the touch halves' keys are in the inputs)
//   # profile NAME VALUE       one line per profile value the run reads
//   # frames 4312              the run's length: it ends on the game-over screen after them
//   0 down 39                  the inputs, frames counted from the run's first frame
// A replay comes from outside, so the reader checks everything and refuses
// anything else, naming why.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

struct Replay {
    int logic = 0;
    std::string room;
    std::uint64_t seed = 0;
    bool touch_control = false;
    std::vector<std::pair<std::string, double>> profile;
    long frames = 0;
    std::string inputs;  // input lines, each ending in a line break
};

// Why a replay was refused, in words fit for the operator's list.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t max_replay_text = 4 << 20;
// The longest run a replay may hold: an hour at 60 frames a second.
inline constexpr long max_replay_frames = 216000;

std::string write_replay(const Replay& r);
// Throws ReplayError. Only the inputs a player can give are read: no reply
// rules (they name files), no quit, no frame at or past the run's end.
Replay parse_replay(std::string_view text);

}  // namespace qv
