#include "platform/web/web_platform.hpp"

#include <stdexcept>
#include <string>

#include "platform/sdl/view_fit.hpp"

namespace qv {
namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

WebPlatform::WebPlatform(const WebOptions& options)
    : options_(options), video_(SDL_INIT_VIDEO), clock_(options.fps, options.max_catch_up) {
    if (!video_.ok()) fail("cannot start the video");
    // The page sizes the canvas on the screen; its pixels stay the view's, so
    // the frame is drawn at 1:1 and the browser scales it.
    window_.reset(SDL_CreateWindow("Quorvex", 0, 0, view_width, view_height, SDL_WINDOW_OPENGL));
    if (!window_) fail("cannot use the page's canvas");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) fail("cannot draw on the page's canvas");
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), options_.atlas_path);
    // The browser holds the sound back until the player's first tap or key,
    // then lets it start.
    audio_ = std::make_unique<WebAudio>(options_.asset_dir);
    audio_->apply(audio_settings_);
    input_ = std::make_unique<WebInput>(window_.get());
}

Platform WebPlatform::platform(Storage* storage) {
    Platform p;
    p.canvas = canvas_.get();
    p.audio = audio_.get();
    p.input = input_.get();
    p.storage = storage;
    return p;
}

void WebPlatform::run_logic_frame(Engine& engine) {
    engine.run_frame();
    if (options_.after_frame) options_.after_frame(engine);
}

void WebPlatform::animation_frame(Engine& engine, double now) {
    for (DesktopCommand c : input_->take_commands())
        if (c == DesktopCommand::toggle_mute) {
            audio_settings_.muted = !audio_settings_.muted;
            audio_->apply(audio_settings_);
        }
    // The first frame runs at once; the clock counts from it. A hidden tab
    // gets no callbacks, and the time away is dropped by the catch-up cap.
    int steps = last_ < 0 ? 1 : clock_.advance(now - last_);
    last_ = now;
    for (int i = 0; i < steps && !engine.quit_requested(); ++i) run_logic_frame(engine);
    if (steps == 0) return;
    SDL_RenderPresent(renderer_.get());
    if (options_.after_present) options_.after_present(engine);
}

}  // namespace qv
