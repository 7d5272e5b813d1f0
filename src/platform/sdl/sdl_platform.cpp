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

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options) : options_(options), video_(SDL_INIT_VIDEO) {
    if (!video_.ok()) fail("cannot start the video");
    WindowSize size = first_window_size();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), view_width / 4, view_height / 4);

    Uint32 render_flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, render_flags));
    // Without a GPU driver the software renderer still draws; the loop then paces itself.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) fail("cannot make a renderer");

    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), options_.atlas_path);
    audio_ = std::make_unique<SdlAudio>(options_.asset_dir);
    input_ = std::make_unique<SdlInput>(window_.get());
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
