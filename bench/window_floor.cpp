// The floor the window's figures are held against: the least a window of the
// game's kind can cost. The same window the game opens (480 x 854 at a whole
// scale, SDL's software renderer drawing into the window's shared memory, no
// OpenGL), paced by the game's own frame clock, that clears its view and
// presents it every frame and draws nothing else. Prints, like the game's
// --log-first-frame, when its first frame showed, then runs for SECONDS and
// prints the CPU seconds per second it took after that.
//
//   quorvex_window_floor [SECONDS]
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/frame_clock.hpp"
#include "platform/sdl/view_fit.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = Clock::now();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: quorvex_window_floor [SECONDS]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quorvex_window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect usable{0, 0, qv::view_width, qv::view_height};
    SDL_GetDisplayUsableBounds(0, &usable);
    qv::WindowSize size = qv::initial_window_size(usable.w, usable.h, qv::first_window_title_bar);
    SDL_Window* window = SDL_CreateWindow("Quorvex floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                          size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "quorvex_window_floor: %s\n", SDL_GetError());
        return 1;
    }
    qv::FrameClock clock(60, 5);
    const double rate = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Clock::time_point first{}, end{};
    double cpu_at_first = 0;
    long frames = 0;
    for (bool running = true; running;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        Uint64 now = SDL_GetPerformanceCounter();
        int steps = frames == 0 ? 1 : clock.advance(static_cast<double>(now - last) / rate);
        last = now;
        if (steps > 0) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            if (frames++ == 0) {
                first = Clock::now();
                end = first + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
                cpu_at_first = process_cpu_seconds();
                std::fprintf(stderr, "quorvex_window_floor: first frame shown %ld ms after launch\n",
                             static_cast<long>(std::chrono::duration<double, std::milli>(first - launched).count()));
            }
        }
        if (Clock::now() >= end) break;
        double wait = clock.until_next() - static_cast<double>(SDL_GetPerformanceCounter() - last) / rate;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000)));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - first).count();
    std::printf("window floor: cpu %.4f s/s, %ld frames\n", (process_cpu_seconds() - cpu_at_first) / wall, frames);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
