#pragma once
// SDL events as the game's input: keys (no auto-repeat), left clicks and
// finger touches as taps in view pixels, the left button (or the first finger)
// as the pointer, every finger and the held left button as touches for the
// touch regions, a game controller's left stick as the tilt reading and its
// d-pad as the arrow keys. F11 switches the window between desktop fullscreen
// and windowed; M (mute) and F12 (screenshot) are the desktop's own commands,
// handed to the window apart from the game's input, M reaching the game as
// well. Losing the keyboard focus is reported to the game, which pauses a run
// on it. The desktop is always portrait.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform.hpp"
#include "game_controllers.hpp"
#include "platform/common/touch_regions.hpp"

namespace qv {

enum class DesktopCommand { toggle_mute, screenshot };

class SdlInput : public Input {
public:
    // `window` is the one the taps land in and F11 resizes.
    explicit SdlInput(SDL_Window* window);
    // Starts SDL's controllers, which the window does once its first frame is
    // shown: the pads plugged in already then arrive as plugged in.
    void open_controllers();

    // Hands over what happened since the previous poll.
    void poll(long frame, InputFrame& out) override;
    int add_touch_region(const ScreenRect& area, int key) override { return regions_.add(area, key); }
    void remove_touch_region(int handle) override { regions_.remove(handle); }
    // Takes every queued SDL event into the next poll's frame.
    void pump();
    void handle(const SDL_Event& e);
    bool quit_requested() const { return quit_; }
    // The desktop commands given since the last call, in order.
    std::vector<DesktopCommand> take_commands() { return std::exchange(commands_, {}); }

private:
    // A thing that holds a game key down: a keyboard key or a controller button.
    using Source = std::int64_t;
    void press(Source source, int key);
    void release(Source source);
    bool holds(int key) const;
    void release_controller(SDL_JoystickID id);
    void tap(double window_x, double window_y);
    void point(double window_x, double window_y);
    // A finger's position in window pixels.
    std::pair<double, double> finger_in_window(const SDL_TouchFingerEvent& f) const;
    void toggle_fullscreen();

    SDL_Window* window_;
    std::unique_ptr<SdlSubsystem> controller_system_;
    GameControllers controllers_;
    std::map<Source, int> holding_;  // each source down now, and the game key it holds
    std::vector<int> pressed_, released_;
    std::vector<PointerTap> taps_;
    TouchRegions regions_;
    std::map<SDL_FingerID, std::pair<double, double>> fingers_;  // window pixels
    bool mouse_down_ = false;
    bool pointer_pressed_ = false;
    SDL_FingerID pointer_finger_ = -1;      // the finger that is the pointer, while one is
    double pointer_x_ = 0, pointer_y_ = 0;  // window pixels
    bool quit_ = false;
    bool focus_lost_ = false;
    std::vector<DesktopCommand> commands_;
};

}  // namespace qv
