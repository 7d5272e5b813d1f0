#pragma once
// How the desktop window is opened and paced.
#include <functional>
#include <string>

namespace qv {

struct WindowOptions {
    std::string atlas_path;  // the sprite atlas PNG
    std::string asset_dir;   // holds sounds/<name>.wav
    int fps = 60;            // logic frames per second
    int max_catch_up = 5;    // most logic frames run between two presents
    bool fullscreen = false;
    bool vsync = true;
    std::function<void()> on_first_present;  // called once, when the first frame is shown
};

}  // namespace qv
