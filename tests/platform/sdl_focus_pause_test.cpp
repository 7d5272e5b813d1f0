// Losing the window's focus during a run pauses it through the pause button,
// as a tap would, and nothing resumes by itself: the real SdlInput (on SDL's
// dummy video driver) is the engine's input in a run of the real game.
#include <gtest/gtest.h>

#include "content/game_content.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "support/game_world.hpp"

namespace qv {
namespace {

class FocusPause : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("test", 0, 0, 480, 854, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        input_ = std::make_unique<SdlInput>(window_.get());
        GameContent content = load_game_content(QUORVEX_ASSET_DIR);
        content.rooms.push_back(test::play_room(
            {{"obj_globals_ingame", 0, 0}, {"obj_camera_follower", 240, 10000}, {"o_char", 240, 10000}}));
        engine_ = make_game_engine(std::move(content), {&canvas_, &audio_, input_.get(), &storage_});
        engine_->start("test_room", types_before_room(*engine_, "test_room"));
        engine_->run_frame();  // the buttons take their places; the window's own events go
    }
    void TearDown() override {
        engine_.reset();
        input_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    void window_event(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window_.get());
        SDL_PushEvent(&e);
    }
    bool paused() { return engine_->first(engine_->type("obj_resume_button")) != nullptr; }
    // Runs frames and gives the first one at whose end the run is paused; 0 when none is.
    int frames_until_paused(int most) {
        for (int f = 1; f <= most; ++f) {
            engine_->run_frame();
            if (paused()) return f;
        }
        return 0;
    }

    WindowPtr window_;
    std::unique_ptr<SdlInput> input_;
    EventLog log_;
    RecordingCanvas canvas_;
    RecordingAudio audio_{log_};
    MemoryStorage storage_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(FocusPause, LosingFocusPausesTwelveFramesLaterAndNothingResumes) {
    EXPECT_EQ(frames_until_paused(30), 0) << "no pause without a cause";
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // Seen in the first frame after it, then the pause button's own 12 frames, as after a tap.
    EXPECT_EQ(frames_until_paused(30), 13);
    // Coming back, and losing the focus again while paused, change nothing.
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int f = 0; f < 120; ++f) engine_->run_frame();
    EXPECT_TRUE(paused());
    EXPECT_EQ(engine_->first(engine_->type("o_char")), nullptr) << "the fruit stays frozen";
}

TEST_F(FocusPause, OtherWindowEventsDoNotPause) {
    for (SDL_WindowEventID e : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE,
                                SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED})
        window_event(e);
    EXPECT_EQ(frames_until_paused(30), 0);
}

}  // namespace
}  // namespace qv
