// quorvex-gpu-probe: opens a hidden OpenGL window and says through its exit
// code whether the GPU behind it is real (0), emulated on the processor (3) or
// missing (4). The game runs it in a process of its own, so the OpenGL driver
// it loads never stays in the game's memory.
#include <SDL.h>

#include <string>

#include "platform/sdl/renderer_choice.hpp"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return qv::probe_no_gpu;
    SDL_Window* window = SDL_CreateWindow("quorvex-gpu-probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    int verdict = qv::probe_no_gpu;
    if (context) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int gl_renderer = 0x1F01;
        const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
        if (name)
            verdict = qv::emulated_gl_renderer(reinterpret_cast<const char*>(name)) ? qv::probe_emulated_gpu
                                                                                    : qv::probe_real_gpu;
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return verdict;
}
