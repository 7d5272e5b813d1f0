#pragma once
// A browser's input: SDL's events as on the desktop (keys, the mouse, touch as
// taps, the pointer and the touch regions), with the tilt and the orientation
// from the phone's sensors. Without a sensor reading a controller's stick
// still tilts.
#include "engine/platform.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace qv {

class WebInput : public Input {
public:
    explicit WebInput(SDL_Window* window);

    void poll(long frame, InputFrame& out) override;
    int add_touch_region(const ScreenRect& area, int key) override { return events_.add_touch_region(area, key); }
    void remove_touch_region(int handle) override { events_.remove_touch_region(handle); }
    // The desktop commands (M mutes) given since the last call.
    std::vector<DesktopCommand> take_commands() { return events_.take_commands(); }
    // The page stopped being the one the player sees: the next frame hears
    // that the focus was lost, as the desktop's window reports it.
    void lose_focus() { focus_lost_ = true; }

private:
    SdlInput events_;
    bool focus_lost_ = false;
};

}  // namespace qv
