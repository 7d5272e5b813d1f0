#pragma once
// The desktop: one resizable window with its renderer, and the canvas, audio
// and input that live on it. Made before the engine, which takes the
// backends through platform(); run() then drives the engine until it quits.
#include <memory>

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

private:
    bool hidden() const;
    // Makes the renderer and its canvas: a real GPU's when `gpu` and there is
    // one, else the software renderer. True when it got the GPU.
    bool use_renderer(bool gpu);
    // Moves the drawing to the GPU, once the first frame has shown.
    void try_gpu(Engine& engine);

    WindowOptions options_;
    SdlSubsystem video_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlInput> input_;
};

}  // namespace qv
