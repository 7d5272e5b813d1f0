#pragma once
// How the desktop window is opened and paced.
#include <string>

namespace qv {

struct WindowOptions {
    std::string atlas_path;  // the sprite atlas PNG
    std::string asset_dir;   // holds sounds/<name>.wav
    int fps = 60;            // logic frames per second
    int max_catch_up = 5;    // most logic frames run between two presents
    bool fullscreen = false;
    bool vsync = true;
};

}  // namespace qv
