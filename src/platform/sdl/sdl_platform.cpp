#include "sdl_platform.hpp"

#include <stdexcept>
#include <string>

#include "view_fit.hpp"

namespace qv {
namespace {

// The first window leaves a margin of the usable area for the title bar and edges.
constexpr double first_window_fraction = 0.9;

WindowSize first_window_size() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
    return initial_window_size(usable.w, usable.h, first_window_fraction);
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// True when the renderer's OpenGL is itself emulated on the processor (Mesa's
// llvmpipe and the like, as under Xvfb or without a GPU driver): SDL's own
// software renderer then draws the same frame for a fraction of the cost.
bool emulated_gpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int gl_renderer = 0x1F01;
    const unsigned char* text = get_string(gl_renderer);
    std::string gl = text ? reinterpret_cast<const char*>(text) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options) : options_(options), video_(SDL_INIT_VIDEO) {
    if (!video_.ok()) fail("cannot start the video");
    WindowSize size = first_window_size();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), view_width / 4, view_height / 4);

    // The first frames are drawn by the software renderer, which starts at
    // once; a GPU renderer, slow to start, takes over after the first frame.
    use_renderer(false);
    audio_ = std::make_unique<SdlAudio>(options_.asset_dir);
    input_ = std::make_unique<SdlInput>(window_.get());
}

bool SdlPlatform::use_renderer(bool gpu) {
    canvas_.reset();  // its textures belong to the old renderer
    renderer_.reset();
    if (gpu) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        if (renderer_ && emulated_gpu(renderer_.get())) renderer_.reset();
    }
    bool got_gpu = static_cast<bool>(renderer_);
    if (!renderer_) {
        // A software renderer draws into the window's shared-memory surface;
        // an OpenGL surface under it would only add a copy.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) fail("cannot make a renderer");
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), options_.atlas_path);
    return got_gpu;
}

void SdlPlatform::try_gpu(Engine& engine) {
    // Without a real GPU the software renderer comes back: an emulated one costs more.
    use_renderer(true);
    engine.set_canvas(canvas_.get());
}

Platform SdlPlatform::platform(Storage* storage) {
    Platform p;
    p.canvas = canvas_.get();
    p.audio = audio_.get();
    p.input = input_.get();
    p.storage = storage;
    return p;
}

bool SdlPlatform::hidden() const {
    return SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

}  // namespace qv
