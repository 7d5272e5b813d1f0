/*
 * Turns SDL's event queue into one InputFrame per poll. Each event goes through handle, which
 * updates lasting state (sources held, fingers down, pointer position) and appends one-off events
 * (presses, releases, taps) to lists. poll then drains those lists and reads the lasting state
 * into the frame. pump may also run between polls, since what it gathers waits for the next one.
 * Keys are tracked per source, so several sources can hold one game key and still give one press
 * and one release.
 */
#include "sdl_input.hpp"

#include <algorithm>
#include <utility>

#include "key_map.hpp"
#include "view_fit.hpp"

namespace qv {
namespace {

// Controller buttons get sources above every SDL key code (those fit in 31 bits).
std::int64_t controller_source(SDL_JoystickID id, Uint8 button) {
    // Bit 40 marks a controller, the id starts at bit 8 and the button fills the low 8 bits: id 2
    // with button 13 gives 2^40 + 525.
    return (std::int64_t{1} << 40) | (std::int64_t{id} << 8) | button;
}

// The shift moves the marker to bit 32, just above the mask, so it drops out: (2^40 + 525) >> 8 is
// 2^32 + 2, masked to 2.
SDL_JoystickID controller_of(std::int64_t source) { return static_cast<SDL_JoystickID>((source >> 8) & 0xFFFFFFFF); }

}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {}

void SdlInput::open_controllers() {
    if (!controller_system_) controller_system_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::poll(long, InputFrame& out) {
    pump();
    out.pressed = std::move(pressed_);
    out.released = std::move(released_);
    out.taps = std::move(taps_);
    // A moved-from vector has no promised contents, so each list is emptied before new events are
    // added.
    pressed_.clear();
    released_.clear();
    taps_.clear();
    out.held.clear();
    // A key held by two sources is listed once.
    for (const auto& [source, key] : holding_)
        if (std::find(out.held.begin(), out.held.end(), key) == out.held.end()) out.held.push_back(key);
    std::sort(out.held.begin(), out.held.end());
    out.pointer.held = mouse_down_ || pointer_finger_ != -1;
    out.pointer.pressed = pointer_pressed_;
    pointer_pressed_ = false;
    out.pointer.window_x = pointer_x_;
    out.pointer.window_y = pointer_y_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    ViewFit fit = fit_view(w, h);
    // Unlike the touches below, the pointer is kept when it lies outside the view, so these may be
    // negative or past the edge. With scale 2 and offset 100, window x 300 becomes view x 100.
    out.pointer.view_x = (pointer_x_ - fit.offset_x) / fit.scale;
    out.pointer.view_y = (pointer_y_ - fit.offset_y) / fit.scale;
    std::vector<PointerTap> touches;
    auto touch = [&](double x, double y) {
        if (auto t = window_to_view(fit, x, y)) touches.push_back(*t);
    };
    if (mouse_down_) touch(pointer_x_, pointer_y_);
    for (const auto& [id, at] : fingers_) touch(at.first, at.second);
    regions_.apply(touches, out);
    out.tilt = controllers_.tilt();
    out.orientation = Orientation::portrait;
    out.quit = quit_;
    // Reported in one frame only, whereas quit_ stays set once raised.
    out.focus_lost = std::exchange(focus_lost_, false);
}

void SdlInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                toggle_fullscreen();
                break;
            }
            if (e.key.keysym.sym == SDLK_F12) {
                commands_.push_back(DesktopCommand::screenshot);
                break;
            }
            if (e.key.keysym.sym == SDLK_m) commands_.push_back(DesktopCommand::toggle_mute);
            if (auto key = game_key(e.key.keysym.sym)) press(e.key.keysym.sym, *key);
            break;
        case SDL_KEYUP: release(e.key.keysym.sym); break;
        // A touch also arrives as mouse events; those copies are dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            mouse_down_ = true;
            pointer_pressed_ = true;
            point(e.button.x, e.button.y);
            tap(e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) mouse_down_ = false;
            break;
        case SDL_MOUSEMOTION:
            // While a finger is the pointer, the mouse must not pull it away.
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointer_finger_ == -1) point(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN: {
            auto [x, y] = finger_in_window(e.tfinger);
            fingers_[e.tfinger.fingerId] = {x, y};
            // A further finger still counts as a touch and a tap, but leaves the pointer where it
            // is.
            if (pointer_finger_ == -1 && !mouse_down_) {
                pointer_finger_ = e.tfinger.fingerId;
                pointer_pressed_ = true;
                point(x, y);
            }
            tap(x, y);
            break;
        }
        case SDL_FINGERMOTION: {
            auto [x, y] = finger_in_window(e.tfinger);
            fingers_[e.tfinger.fingerId] = {x, y};
            if (pointer_finger_ == e.tfinger.fingerId) point(x, y);
            break;
        }
        case SDL_FINGERUP:
            fingers_.erase(e.tfinger.fingerId);
            // Another finger still down does not take over; the pointer waits for the next finger
            // to land or for the mouse.
            if (pointer_finger_ == e.tfinger.fingerId) pointer_finger_ = -1;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                press(controller_source(e.cbutton.which, e.cbutton.button), key_left);
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                press(controller_source(e.cbutton.which, e.cbutton.button), key_right);
            break;
        // No d-pad test is needed, since release ignores a source that holds nothing.
        case SDL_CONTROLLERBUTTONUP: release(controller_source(e.cbutton.which, e.cbutton.button)); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Lets go of the d-pad keys the pad still held, which would stay down if no button-up
            // came.
            release_controller(e.cdevice.which);
            controllers_.handle(e);
            break;
        default: controllers_.handle(e); break;
    }
}

void SdlInput::press(Source source, int key) {
    if (holding_.count(source)) return;
    // Asked before this source is recorded, or its own entry would hide the press.
    if (!holds(key)) pressed_.push_back(key);
    holding_.emplace(source, key);
}

// A key goes up only when the last thing holding it lets go: Backspace and
// Escape are both the back key, a d-pad and the keyboard both hold the arrows.
void SdlInput::release(Source source) {
    auto it = holding_.find(source);
    if (it == holding_.end()) return;
    int key = it->second;
    // Erased before holds is asked, or the key would seem held by the very source letting go.
    holding_.erase(it);
    if (!holds(key)) released_.push_back(key);
}

bool SdlInput::holds(int key) const {
    return std::any_of(holding_.begin(), holding_.end(), [key](const auto& h) { return h.second == key; });
}

// Gathers the sources first, because release erases from holding_ and would invalidate the loop's
// iterator.
void SdlInput::release_controller(SDL_JoystickID id) {
    std::vector<Source> gone;
    for (const auto& [source, key] : holding_)
        if (source >= controller_source(0, 0) && controller_of(source) == id) gone.push_back(source);
    for (Source s : gone) release(s);
}

void SdlInput::tap(double window_x, double window_y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (auto t = window_to_view(fit_view(w, h), window_x, window_y)) taps_.push_back(*t);
}

void SdlInput::point(double window_x, double window_y) {
    pointer_x_ = window_x;
    pointer_y_ = window_y;
}

std::pair<double, double> SdlInput::finger_in_window(const SDL_TouchFingerEvent& f) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL gives a finger's position as a fraction of the window: 0.5 across a window 800 wide is
    // 400.
    return {f.x * w, f.y * h};
}

void SdlInput::toggle_fullscreen() {
    // The desktop fullscreen flag contains this bit, so the test covers both kinds of fullscreen.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace qv
