#pragma once
// A hidden page pauses its run as the desktop's lost focus does: the pause
// button hears of it and pauses the run its usual 12 frames later, only the
// resume button brings it back. A hidden page gets no animation frames and
// may be frozen right after the event, so those frames run inside the event,
// and the profile is handed to IndexedDB before it returns.
#include "engine/engine.hpp"
#include "platform/web/web_platform.hpp"

namespace qv {

void pause_hidden_page(Engine& engine, WebPlatform& platform);

}  // namespace qv
