#pragma once
// How the desktop window is opened and paced.
#include <filesystem>
#include <functional>
#include <string>

namespace qv {

struct WindowOptions {
    std::string atlas_path;  // the sprite atlas PNG; its packed copy (.pack) beside it is read first
    std::string asset_dir;   // holds sounds/<name>.ogg
    int fps = 60;            // logic frames per second
    int max_catch_up = 5;    // most logic frames run between two presents
    bool fullscreen = false;
    bool vsync = true;
    bool gpu = false;  // draw with a real GPU (decided before the window opens; see renderer_choice.hpp)
    std::filesystem::path settings_file;     // holds the [audio] section; empty: sound settings are not kept
    std::function<void()> on_first_present;  // called once, when the first frame is shown
    // True while the game takes typed letters (the name entry): M then types instead of muting.
    std::function<bool()> typing;
};

}  // namespace qv
