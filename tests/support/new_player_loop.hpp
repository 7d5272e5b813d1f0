#pragma once
// The input-file lines a new player's first launch plays through the real
// binary: the keys A, N, N, A, 7 and OK typed, the banner closed, the
// tap-to-start area and PLAY tapped (frames 60 to 270), then the right arrow
// held from frame 300 until the run ends. Tests add their own lines after it.
namespace qv::testing {

inline constexpr const char* new_player_plays = R"(60 tap 70 596
62 tap 351 645
64 tap 351 645
66 tap 70 596
68 tap 237 742
70 tap 240 470
200 tap 432 138
240 tap 240 720
270 tap 240 610
300 down 39
)";

}  // namespace qv::testing
