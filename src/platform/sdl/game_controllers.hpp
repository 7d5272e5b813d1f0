#pragma once
// The game controllers plugged in now, opened and closed as they come and go,
// and the tilt reading their left sticks give.
#include <map>

#include "sdl_handles.hpp"

namespace qv {

class GameControllers {
public:
    // Handles plug, unplug and left-stick events; ignores the rest.
    void handle(const SDL_Event& e);
    // The reading of the stick pushed furthest, so a second idle pad does not mask the first.
    double tilt() const;

private:
    struct Pad {
        ControllerPtr controller;
        Sint16 stick_x = 0;
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace qv
