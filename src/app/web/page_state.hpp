#pragma once
// What the page can see of the game: after every present the running room,
// the frame, the score, the highscore, the fruit's place and, on the
// leaderboard screen, its names column (null elsewhere), whether a run is
// paused (its resume button is up) are put in
// Module.qvState, with the time of the first frame (milliseconds since the
// page began loading) and the saves synced to IndexedDB. The page's tests and
// its loading screen read them.
#include <string>

#include "engine/engine.hpp"

namespace qv {

void publish_page_state(Engine& engine);
// Replaces the loading text with a one-line reason the game could not start.
void show_page_error(const std::string& why);

}  // namespace qv
