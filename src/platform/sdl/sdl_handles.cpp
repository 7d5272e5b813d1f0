/*
 * Pairs each successful subsystem start with one stop; failed starts skip it.
 */
#include "sdl_handles.hpp"

namespace qv {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystem::~SdlSubsystem() {
    if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace qv
