#pragma once
// Key codes the game reacts to.
namespace qv {

constexpr int key_back = 8;    // the phone's back button; Backspace and Escape on a keyboard
constexpr int key_enter = 13;  // confirms the name entry
constexpr int key_left = 37;
constexpr int key_right = 39;
constexpr int key_r = 82;  // restarts the play room

}  // namespace qv
