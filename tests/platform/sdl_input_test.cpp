// SDL events through SdlInput into the game's input frame, on a window of
// SDL's dummy video driver (no display needed), with a virtual controller.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_input.hpp"

namespace qv {
namespace {

// The window is 1280 x 854: the view at scale 1 with 400-pixel bars left and right.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver hint has to come before SDL_InitSubSystem, which picks the video driver.
        // Override priority makes it win over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The dummy window never has the focus that controller events otherwise wait for.
        SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("test", 0, 0, 1280, 854, SDL_WINDOW_RESIZABLE));
        ASSERT_TRUE(window_) << SDL_GetError();
        input_ = std::make_unique<SdlInput>(window_.get());
        poll();  // drops the window's own start-up events
    }
    // Takes things down in reverse order of SetUp: the input object holds a raw pointer to the
    // window, so it goes first, and the window goes before the video subsystem that made it.
    // GoogleTest runs this even when an assertion in SetUp fails.
    void TearDown() override {
        input_.reset();
        if (virtual_pad_ >= 0) {
            SDL_JoystickClose(pad_);
            SDL_JoystickDetachVirtual(virtual_pad_);
        }
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    // Each call stands for one game frame: it takes in the events queued since the last call and
    // fills a fresh InputFrame, so whatever carries over between frames comes from SdlInput
    // itself.
    InputFrame poll() {
        InputFrame f;
        input_->poll(frame_++, f);
        return f;
    }
    // SDL_PushEvent copies the event into its queue, so passing the address of the by-value
    // parameter is fine.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // Only the keycode is filled in; the scancode stays 0. Nothing is seen until the next poll().
    static void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        push(e);
    }
    static void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Plugs in a virtual game controller, as a player would mid-game.
    SDL_Joystick* plug_pad() {
        // Returns a device index, or a negative number on failure. The same index serves for
        // opening here and for detaching later.
        virtual_pad_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(virtual_pad_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(virtual_pad_);
        poll();  // the controller arrives
        return pad_;
    }
    // Setting a virtual axis only stores the value; SDL_JoystickUpdate is what turns it into an
    // event for the next poll().
    void move_stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickUpdate();
    }
    void set_button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad_, b, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
    }

    WindowPtr window_;
    std::unique_ptr<SdlInput> input_;
    long frame_ = 0;
    // Stays -1 while no controller is attached, which tells TearDown to leave pad_ alone.
    int virtual_pad_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

using Keys = std::vector<int>;

TEST_F(SdlInputTest, KeyGoesDownIsHeldThenGoesUp) {
    key(SDL_KEYDOWN, SDLK_LEFT);
    InputFrame f = poll();
    EXPECT_EQ(f.pressed, Keys{37});
    EXPECT_EQ(f.held, Keys{37});
    EXPECT_TRUE(f.released.empty());

    f = poll();
    EXPECT_TRUE(f.pressed.empty()) << "a press is reported in one frame only";
    EXPECT_EQ(f.held, Keys{37});

    key(SDL_KEYUP, SDLK_LEFT);
    f = poll();
    EXPECT_EQ(f.released, Keys{37});
    EXPECT_TRUE(f.held.empty());
}

// The first poll sees a real press and a repeat and must list 82 once; the second sees a repeat
// alone and must list nothing.
TEST_F(SdlInputTest, AutoRepeatIsNotAPress) {
    key(SDL_KEYDOWN, SDLK_r);
    key(SDL_KEYDOWN, SDLK_r, 1);
    EXPECT_EQ(poll().pressed, Keys{82});
    key(SDL_KEYDOWN, SDLK_r, 1);
    EXPECT_TRUE(poll().pressed.empty());
}

// Comparing only the held keys at the end of each frame would miss this tap, since the key is up
// both before and after.
TEST_F(SdlInputTest, TapAndReleaseWithinOneFrameIsBothPressedAndReleased) {
    key(SDL_KEYDOWN, SDLK_RIGHT);
    key(SDL_KEYUP, SDLK_RIGHT);
    InputFrame f = poll();
    EXPECT_EQ(f.pressed, Keys{39});
    EXPECT_EQ(f.released, Keys{39});
    EXPECT_TRUE(f.held.empty());
}

// Two physical keys share code 8, so the press is reported for the first one down and the release
// for the last one up.
TEST_F(SdlInputTest, BackspaceAndEscapeAreOneBackKey) {
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    InputFrame f = poll();
    EXPECT_EQ(f.pressed, Keys{8});
    key(SDL_KEYUP, SDLK_BACKSPACE);
    f = poll();
    EXPECT_TRUE(f.released.empty()) << "Escape still holds it";
    EXPECT_EQ(f.held, Keys{8});
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(poll().released, Keys{8});
}

// Space has no game code, while A has one (65) but was never seen going down, so its release is
// dropped.
TEST_F(SdlInputTest, UnknownKeysAndStrayReleasesAreIgnored) {
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_a);  // went down before the game started
    InputFrame f = poll();
    EXPECT_TRUE(f.pressed.empty());
    EXPECT_TRUE(f.released.empty());
    EXPECT_TRUE(f.held.empty());
}

// View x is window x minus the 400-pixel bar: 400 gives 0, 879 gives 479, and 399 falls outside.
// Touch positions are fractions of the window: 0.5 * 1280 - 400 = 240 and 0.25 * 854 = 213.5.
TEST_F(SdlInputTest, LeftClicksAndTouchesAreTapsInViewPixels) {
    click(400, 0);
    click(879, 853);
    click(399, 400);                                      // left bar
    click(500, 400, SDL_BUTTON_RIGHT);                    // not the pointer's button
    click(500, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // the click SDL copies from a touch
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    push(touch);
    InputFrame f = poll();
    ASSERT_EQ(f.taps.size(), 3u);
    EXPECT_DOUBLE_EQ(f.taps[0].x, 0);
    EXPECT_DOUBLE_EQ(f.taps[0].y, 0);
    EXPECT_DOUBLE_EQ(f.taps[1].x, 479);
    EXPECT_DOUBLE_EQ(f.taps[1].y, 853);
    EXPECT_NEAR(f.taps[2].x, 240, 0.01);
    EXPECT_NEAR(f.taps[2].y, 213.5, 0.01);
    EXPECT_TRUE(poll().taps.empty());
}

// 960 x 1708 is exactly twice the 480 x 854 view, so there are no bars and the click halves to
// (240, 427). No poll comes between the resize and the click, so the new size must count within
// the same frame.
TEST_F(SdlInputTest, TapsFollowTheWindowWhenItIsResized) {
    SDL_SetWindowSize(window_.get(), 960, 1708);
    click(480, 854);
    InputFrame f = poll();
    ASSERT_EQ(f.taps.size(), 1u);
    EXPECT_NEAR(f.taps[0].x, 240, 0.01);
    EXPECT_NEAR(f.taps[0].y, 427, 0.01);
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsAndStaysQuit) {
    EXPECT_FALSE(poll().quit);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window_.get());
    push(close);
    EXPECT_TRUE(poll().quit);
    EXPECT_TRUE(input_->quit_requested());
    // No new event arrives before this poll, so the quit must be remembered.
    EXPECT_TRUE(poll().quit);
}

TEST_F(SdlInputTest, QuitEventQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_TRUE(poll().quit);
}

TEST_F(SdlInputTest, F11TogglesDesktopFullscreen) {
    key(SDL_KEYDOWN, SDLK_F11);
    InputFrame f = poll();
    EXPECT_TRUE(f.pressed.empty());
    // SDL's desktop fullscreen flag includes the SDL_WINDOW_FULLSCREEN bit, so this check holds
    // for either kind of fullscreen.
    EXPECT_TRUE(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_F11);
    poll();
    EXPECT_FALSE(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(SdlInputTest, DesktopIsAlwaysPortraitAndStillWithoutAController) {
    InputFrame f = poll();
    EXPECT_EQ(f.orientation, Orientation::portrait);
    EXPECT_DOUBLE_EQ(f.tilt, 0);
}

// Tilt runs opposite to the stick: full right reads -1. The value -20384 is about 62% of full
// travel yet reads 0.5, which matches (20384 - 8000) / (32768 - 8000), a scale starting at the
// edge of a dead zone rather than at the centre.
TEST_F(SdlInputTest, ControllerStickIsTheTiltReading) {
    ASSERT_TRUE(plug_pad());
    move_stick(32767);
    EXPECT_NEAR(poll().tilt, -1, 1e-9);
    move_stick(-20384);
    EXPECT_NEAR(poll().tilt, 0.5, 1e-3);
    move_stick(3000);  // resting off centre, inside the dead zone
    EXPECT_DOUBLE_EQ(poll().tilt, 0);
}

// The d-pad and the keyboard can hold the same code at once; it counts as pressed when the first
// takes hold and as released only when neither holds it.
TEST_F(SdlInputTest, ControllerDpadHoldsTheArrowsAlongsideTheKeyboard) {
    ASSERT_TRUE(plug_pad());
    set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    InputFrame f = poll();
    EXPECT_EQ(f.pressed, Keys{37});
    EXPECT_EQ(f.held, Keys{37});

    key(SDL_KEYDOWN, SDLK_LEFT);
    f = poll();
    EXPECT_TRUE(f.pressed.empty()) << "already held by the d-pad";
    set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    f = poll();
    EXPECT_TRUE(f.released.empty()) << "the keyboard still holds it";
    EXPECT_EQ(f.held, Keys{37});

    set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    f = poll();
    EXPECT_EQ(f.pressed, Keys{39});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(f.held, (Keys{37, 39}));
}

TEST_F(SdlInputTest, UnpluggingAControllerLetsGoOfItsKeysAndStick) {
    ASSERT_TRUE(plug_pad());
    set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    move_stick(-32768);
    // Asserts that the key and stick are really in effect first, otherwise the checks after
    // unplugging would prove nothing.
    InputFrame f = poll();
    ASSERT_EQ(f.held, Keys{39});
    ASSERT_NEAR(f.tilt, 1, 1e-9);

    SDL_JoystickClose(pad_);
    SDL_JoystickDetachVirtual(virtual_pad_);
    // Keeps TearDown from closing and detaching the controller a second time.
    virtual_pad_ = -1;
    f = poll();
    EXPECT_EQ(f.released, Keys{39});
    EXPECT_TRUE(f.held.empty());
    EXPECT_DOUBLE_EQ(f.tilt, 0);
}

}  // namespace
}  // namespace qv
