#pragma once
// The browser: the page's canvas as SDL's window (480 x 854 pixels, scaled to
// the screen by the page), drawn by SDL's renderer on WebGL, with the desktop's
// canvas, sound and input on it. run() hands the frame to the browser's
// animation callback: each callback runs the logic frames due by the same
// fixed-step accumulator as the desktop and presents the last one drawn.
#include <functional>
#include <memory>

#include "engine/engine.hpp"
#include "platform/sdl/audio_settings.hpp"
#include "platform/sdl/frame_clock.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_input.hpp"

namespace qv {

struct WebOptions {
    std::string atlas_path;  // the atlas PNG's path; its packed copy beside it is what the page ships
    std::string asset_dir;   // holds sounds/
    int fps = 60;
    int max_catch_up = 5;
    std::function<void(Engine&)> after_frame;    // called after every logic frame
    std::function<void(Engine&)> after_present;  // called after every present
};

class WebPlatform {
public:
    // Throws when the canvas, its renderer or the atlas cannot be made.
    explicit WebPlatform(const WebOptions& options);

    Platform platform(Storage* storage);
    // One animation callback's worth: the due logic frames, then a present.
    void animation_frame(Engine& engine, double now_seconds);
    // The page was hidden: the game hears of it as a lost focus.
    void lose_focus() { input_->lose_focus(); }
    // One logic frame now, outside the animation callbacks (nothing is presented).
    void run_logic_frame(Engine& engine);

private:
    WebOptions options_;
    SdlSubsystem video_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<WebInput> input_;
    AudioSettings audio_settings_;
    FrameClock clock_;
    double last_ = -1;  // the previous callback's time; negative before the first
};

}  // namespace qv
