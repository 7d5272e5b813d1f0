#pragma once
// SDL events as the game's input: keys (no auto-repeat), left clicks and
// finger touches as taps in view pixels, a game controller's left stick as
// the tilt reading and its d-pad as the arrow keys. F11 switches the window
// between desktop fullscreen and windowed. The desktop is always portrait.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/platform.hpp"
#include "game_controllers.hpp"

namespace qv {

class SdlInput : public Input {
public:
    // `window` is the one the taps land in and F11 resizes.
    explicit SdlInput(SDL_Window* window);

    // Hands over what happened since the previous poll.
    void poll(long frame, InputFrame& out) override;
    // Takes every queued SDL event into the next poll's frame.
    void pump();
    void handle(const SDL_Event& e);
    bool quit_requested() const { return quit_; }

private:
    // A thing that holds a game key down: a keyboard key or a controller button.
    using Source = std::int64_t;
    void press(Source source, int key);
    void release(Source source);
    bool holds(int key) const;
    void release_controller(SDL_JoystickID id);
    void tap(double window_x, double window_y);
    void toggle_fullscreen();

    SDL_Window* window_;
    SdlSubsystem controller_system_;
    GameControllers controllers_;
    std::map<Source, int> holding_;  // each source down now, and the game key it holds
    std::vector<int> pressed_, released_;
    std::vector<PointerTap> taps_;
    bool quit_ = false;
};

}  // namespace qv
