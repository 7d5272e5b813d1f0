/*
 * Fills each frame's input from SDL first, then lays the page's own focus and sensor state over
 * it.
 */
#include "platform/web/web_input.hpp"

#include <utility>

#include "platform/web/device_tilt.hpp"

namespace qv {

WebInput::WebInput(SDL_Window* window) : events_(window) {
    events_.open_controllers();
    listen_to_device_orientation();
}

void WebInput::poll(long frame, InputFrame& out) {
    events_.poll(frame, out);
    // Clearing the flag reports one loss once.
    if (std::exchange(focus_lost_, false)) out.focus_lost = true;
    if (auto tilt = device_tilt()) out.tilt = *tilt;
    out.orientation = screen_orientation();
}

}  // namespace qv
