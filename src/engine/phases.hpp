#pragma once
// The phases of a frame, in the order the game relies on.
namespace qv {

enum class Phase {
    timers,      // all timers of all instances
    input,       // key presses, then taps
    async,       // HTTP replies and downloaded pictures
    step,        // every instance's step
    motion,      // movement by speed and direction
    collisions,  // collision handlers
    animation,   // animation advance and animation end
    draw,        // drawing in room space, by depth
    draw_gui,    // drawing over the screen, in view pixels
};

}  // namespace qv
