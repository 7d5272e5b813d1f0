/*
 * Keeps each open controller in a map under its SDL instance id, updated by plug, unplug and axis
 * events. A tilt reading is worked out from the stored stick positions only when asked for.
 */
#include "game_controllers.hpp"

#include <cmath>
#include <utility>

#include "stick_tilt.hpp"

namespace qv {

void GameControllers::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here, an instance id everywhere else.
            ControllerPtr c(SDL_GameControllerOpen(e.cdevice.which));
            if (!c) return;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
            // Read at once, since a stick already held over sends no motion event until it moves.
            Sint16 x = SDL_GameControllerGetAxis(c.get(), SDL_CONTROLLER_AXIS_LEFTX);
            // An id already in the map keeps its entry, and the surplus handle goes with the
            // temporary Pad.
            pads_.try_emplace(id, Pad{std::move(c), x});
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: pads_.erase(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                if (auto it = pads_.find(e.caxis.which); it != pads_.end()) it->second.stick_x = e.caxis.value;
            break;
        default: break;
    }
}

double GameControllers::tilt() const {
    double best = 0;
    for (const auto& [id, pad] : pads_) {
        double t = tilt_from_stick(pad.stick_x);
        if (std::abs(t) > std::abs(best)) best = t;
    }
    return best;
}

}  // namespace qv
