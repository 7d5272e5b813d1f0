// SDL keys as the game's key codes.
#include <gtest/gtest.h>

#include "platform/sdl/key_map.hpp"

namespace qv {
namespace {

// Letters map to their uppercase ASCII codes (SDLK_r is 114, its code 82), and keypad digits and
// Enter share the codes of the main keys.
TEST(SdlKeyMap, KeysTheGameUsesHaveItsCodes) {
    struct Case {
        SDL_Keycode key;
        int code;
    };
    const Case cases[] = {
        {SDLK_LEFT, 37}, {SDLK_RIGHT, 39}, {SDLK_r, 82},      {SDLK_BACKSPACE, 8}, {SDLK_ESCAPE, 8},
        {SDLK_a, 65},    {SDLK_z, 90},     {SDLK_0, 48},      {SDLK_9, 57},        {SDLK_KP_0, 48},
        {SDLK_KP_1, 49}, {SDLK_KP_9, 57},  {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        auto code = game_key(c.key);
        // Must be a fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, c.code);
    }
}

// An unmapped key gives an empty optional rather than some reserved code number.
TEST(SdlKeyMap, OtherKeysHaveNoCode) {
    for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_SPACE, SDLK_TAB, SDLK_F11, SDLK_LSHIFT}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_FALSE(game_key(key).has_value());
    }
}

}  // namespace
}  // namespace qv
