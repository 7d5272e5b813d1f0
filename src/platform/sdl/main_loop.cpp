// The desktop's main loop: logic at a fixed rate, presenting paced by vsync.
#include <cmath>

#include "frame_clock.hpp"
#include "sdl_platform.hpp"
#include "view_fit.hpp"

namespace qv {
namespace {

constexpr int hidden_wait_ms = 250;  // a minimised window checks for events this often

}  // namespace

int SdlPlatform::run(Engine& engine) {
    FrameClock clock(options_.fps, options_.max_catch_up);
    const double counter_rate = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool paused = false;
    bool first_frame = true;
    while (!engine.quit_requested()) {
        input_->pump();
        audio_->finish_opening();
        run_desktop_commands();
        if (hidden()) {
            // A closed window's quit reaches the engine in its next frame;
            // a hidden window runs none, so it stops here.
            if (input_->quit_requested()) break;
            // Nothing to show and nothing to run: sleep on the event queue, and
            // leave the time away out of the clock so it is not caught up later.
            if (!paused) {
                audio_->set_paused(true);
                paused = true;
            }
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, hidden_wait_ms)) input_->handle(e);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (paused) {
            audio_->set_paused(false);
            paused = false;
        }

        Uint64 now = SDL_GetPerformanceCounter();
        // The first frame runs at once; the clock counts from it.
        int steps = first_frame ? 1 : clock.advance(static_cast<double>(now - last) / counter_rate);
        last = now;
        // Each logic frame draws; only the last one drawn is shown.
        for (int i = 0; i < steps && !engine.quit_requested(); ++i) engine.run_frame();
        if (steps > 0) {
            canvas_->present();
            save_screenshot();
            if (first_frame) {
                first_frame = false;
                if (options_.on_first_present) options_.on_first_present();
                // The window's least size, the controllers and the sound device
                // come only now, off the first frame's path (the size costs a
                // round of requests to the X server, 0.3 to 0.5 ms), the device
                // on a thread of its own; what the first frames played starts as
                // it opens, and pads plugged in arrive as plugged in. The
                // controllers go first: SDL counts its subsystems on one thread
                // at a time.
                SDL_SetWindowMinimumSize(window_.get(), view_width / 4, view_height / 4);
                input_->open_controllers();
                audio_->open_in_background();
            }
        }

        // Vsync paces the presents, but a faster monitor, a missing vsync or
        // a display that returns at once (Xvfb) would spin: sleep until the
        // next logic frame is due.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / counter_rate;
        double wait = clock.until_next() - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
    }
    return 0;
}

}  // namespace qv
