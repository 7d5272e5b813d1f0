// The one list of every object type of the game.
#include "app/register_types.hpp"

#include "play/camera_follower.hpp"
#include "play/globals_ingame.hpp"
#include "play/jump_effect.hpp"
#include "play/o_char.hpp"
#include "play/platform_destroyed.hpp"
#include "play/platform_oneway.hpp"
#include "play/platform_plain.hpp"
#include "play/spawners.hpp"
#include "state/master_game_globals.hpp"

namespace qv {

namespace {

template <class T>
std::function<std::unique_ptr<Instance>()> make() {
    return [] { return std::make_unique<T>(); };
}

// Depths: larger is further back.
constexpr int depth_backdrop = 1000;
constexpr int depth_tiled_layer = 900;
constexpr int depth_platform = 100;
constexpr int depth_falling_piece = 90;
constexpr int depth_puff = 10;
constexpr int depth_fruit = 0;
constexpr int depth_hud = -1000;

}  // namespace

void register_game_types(TypeRegistry& r) {
    // Start-up and the run's frame.
    r.add({.name = "obj_Master_game_globals", .persistent = true, .factory = make<MasterGameGlobals>()});
    r.add({.name = "obj_globals_ingame", .depth = depth_hud, .factory = make<GlobalsIngame>()});
    r.add({.name = "obj_background_1", .sprite = "spr_background_1_1", .depth = depth_backdrop,
           .factory = make<Background1>()});
    r.add({.name = "obj_background_2", .depth = depth_tiled_layer, .factory = make<Background2>()});
    r.add({.name = "obj_camera_follower", .factory = make<CameraFollower>()});
    r.add({.name = "obj_raise_score", .factory = make<RaiseScore>()});

    // The fruit and its bounce puff.
    r.add({.name = "o_char", .sprite = "spr_apple_normal", .depth = depth_fruit, .factory = make<OChar>()});
    r.add({.name = "obj_player_jump_effect", .sprite = "spr_player_jump_effect", .depth = depth_puff,
           .factory = make<PlayerJumpEffect>()});

    // Platforms: everything under o_platform_parent is landed on; everything
    // under o_platform_oneway is passed through from below.
    r.add({.name = "o_platform_parent"});
    r.add({.name = "o_platform_oneway", .parent = "o_platform_parent", .sprite = "spr_platform_1_1",
           .depth = depth_platform, .factory = make<PlatformOneway>()});
    r.add({.name = "o_platform_oneway_mobile", .parent = "o_platform_oneway", .sprite = "spr_platform_1_1",
           .depth = depth_platform, .factory = make<PlatformOnewayMobile>()});
    r.add({.name = "o_platform_oneway_destroyed", .parent = "o_platform_oneway",
           .sprite = "spr_platform_destroyed_1_1", .depth = depth_platform,
           .factory = make<PlatformOnewayDestroyed>()});
    r.add({.name = "obj_Platform", .parent = "o_platform_parent", .sprite = "spr_platform_plain",
           .depth = depth_platform, .solid = true, .factory = make<PlatformPlain>()});
    r.add({.name = "obj_start_floor", .parent = "o_platform_parent", .sprite = "spr_start_floor_world1",
           .depth = depth_platform, .factory = make<StartFloor>()});
    // The falling pieces of the five skins behave alike and differ in their picture.
    r.add({.name = "o_platform_oneway_destroyed_animation1", .sprite = "spr_platform_piece_1",
           .depth = depth_falling_piece, .factory = make<PlatformPiece>()});
    for (int skin = 2; skin <= 5; ++skin)
        r.add({.name = "o_platform_oneway_destroyed_animation" + std::to_string(skin),
               .parent = "o_platform_oneway_destroyed_animation1",
               .sprite = "spr_platform_piece_" + std::to_string(skin), .depth = depth_falling_piece,
               .factory = make<PlatformPiece>()});

    // The spawners that lay out the climb.
    register_spawner_types(r);
}

}  // namespace qv
