/*
 * Builds the window, renderer, canvas, audio and input, and carries out the desktop's own
 * commands. The canvas draws through the renderer and the input asks the window for its size, so
 * the members' declaration order also destroys them before what they use. A screenshot takes two
 * steps: the command asks the canvas to keep its next frame, and save_screenshot later takes that
 * copy and writes it.
 */
#include "sdl_platform.hpp"

#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

#include "pictures_dir.hpp"
#include "view_fit.hpp"
#include "view_screenshot.hpp"

namespace qv {
namespace {

WindowSize first_window_size() {
    SDL_Rect usable;
    // Without usable bounds the default WindowSize stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
    return initial_window_size(usable.w, usable.h, first_window_title_bar);
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options) : options_(options), video_(SDL_INIT_VIDEO) {
    if (!video_.ok()) fail("cannot start the video");
    // A software renderer draws into the window's shared-memory surface;
    // SDL would otherwise put an OpenGL texture under it, loading OpenGL for a copy.
    if (!options_.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WindowSize size = first_window_size();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.gpu ? SDL_WINDOW_OPENGL : 0);
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow("Quorvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags));
    if (!window_) fail("cannot open the window");
    make_renderer();
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), options_.atlas_path);
    audio_ = std::make_unique<SdlAudio>(options_.asset_dir);
    // With no settings file the default settings are applied, and later changes last only for this
    // run.
    if (!options_.settings_file.empty()) audio_settings_ = read_audio_settings(options_.settings_file);
    audio_->apply(audio_settings_);
    input_ = std::make_unique<SdlInput>(window_.get());
}

void SdlPlatform::make_renderer() {
    if (options_.gpu) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        if (renderer_) return;
        std::cerr << "quorvex: no GPU renderer (" << SDL_GetError() << "); drawing in software\n";
        // The constructor skipped this hint because the GPU was asked for, so it is set here,
        // before the software renderer is made.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) fail("cannot make a renderer");
}

Platform SdlPlatform::platform(Storage* storage) {
    Platform p;
    // The engine gets plain pointers, so this object must outlive its use of them.
    p.canvas = canvas_.get();
    p.audio = audio_.get();
    p.input = input_.get();
    p.storage = storage;
    return p;
}

bool SdlPlatform::hidden() const {
    return SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

void SdlPlatform::run_desktop_commands() {
    for (DesktopCommand c : input_->take_commands()) {
        switch (c) {
            case DesktopCommand::toggle_mute:
                // While text is being typed M is a letter, not the mute; with no typing callback
                // it always mutes.
                if (options_.typing && options_.typing()) break;
                audio_settings_.muted = !audio_settings_.muted;
                audio_->apply(audio_settings_);
                // A failed write is only reported: the new mute stays in force.
                if (!options_.settings_file.empty() && !write_audio_settings(options_.settings_file, audio_settings_))
                    std::cerr << "quorvex: cannot write " << options_.settings_file.string() << '\n';
                break;
            case DesktopCommand::screenshot: canvas_->capture_next_frame(); break;
        }
    }
}

void SdlPlatform::save_screenshot() {
    SurfacePtr view = canvas_->take_capture();
    // Null until a requested frame has been captured, so calling without one does nothing.
    if (!view) return;
    std::filesystem::path dir = pictures_dir();
    if (auto file = save_view_screenshot(view.get(), dir, std::time(nullptr)))
        std::cerr << "quorvex: screenshot saved to " << file->string() << '\n';
    else
        std::cerr << "quorvex: cannot save a screenshot in " << (dir.empty() ? "(no pictures directory)" : dir.string())
                  << '\n';
}

}  // namespace qv
