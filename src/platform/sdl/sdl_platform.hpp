#pragma once
// The desktop: one resizable window, made once, with its renderer, and the
// canvas, audio and input that live on it. Made before the engine, which takes
// the backends through platform(); run() then drives the engine until it quits.
#include <memory>

#include "audio_settings.hpp"
#include "engine/engine.hpp"
#include "sdl_audio.hpp"
#include "sdl_canvas.hpp"
#include "sdl_input.hpp"
#include "window_options.hpp"

namespace qv {

class SdlPlatform {
public:
    // Throws when the window, its renderer or the atlas cannot be made.
    explicit SdlPlatform(const WindowOptions& options);

    // The backends for the engine; the save file comes from elsewhere.
    Platform platform(Storage* storage);
    // Runs logic frames at the fixed rate and presents the last one drawn,
    // until the engine asks to quit or the window is closed. Returns the exit code.
    int run(Engine& engine);
    // The audio settings in force (M changes the mute).
    const AudioSettings& audio_settings() const { return audio_settings_; }

private:
    bool hidden() const;
    // The GPU's renderer when asked for and it starts, else the software one.
    void make_renderer();
    // Carries out M and F12.
    void run_desktop_commands();
    // Saves the view the canvas kept for F12, once a frame has been drawn.
    void save_screenshot();

    WindowOptions options_;
    SdlSubsystem video_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlInput> input_;
    AudioSettings audio_settings_;
};

}  // namespace qv
