// The one list of every object type of the game.
#include "content/register_types.hpp"

#include "frontend/control_mode.hpp"
#include "frontend/dialogs.hpp"
#include "frontend/drag_scroller.hpp"
#include "frontend/game_over_screen.hpp"
#include "frontend/loading_picture.hpp"
#include "frontend/menu_buttons.hpp"
#include "frontend/name_entry.hpp"
#include "frontend/title_screen.hpp"
#include "frontend/world_selection.hpp"
#include "online/banner.hpp"
#include "online/leaderboard.hpp"
#include "online/links.hpp"
#include "play/booster_buttons.hpp"
#include "play/booster_effects.hpp"
#include "play/camera_follower.hpp"
#include "play/enemies.hpp"
#include "play/globals_ingame.hpp"
#include "play/o_char.hpp"
#include "play/one_pass_effect.hpp"
#include "play/pause_buttons.hpp"
#include "play/pickups.hpp"
#include "play/platform_destroyed.hpp"
#include "play/platform_oneway.hpp"
#include "play/platform_plain.hpp"
#include "play/score_popups.hpp"
#include "play/shatter_effect.hpp"
#include "play/spawners.hpp"
#include "shop/catalogue.hpp"
#include "shop/shop_buttons.hpp"
#include "shop/shop_frame.hpp"
#include "shop/shop_lists.hpp"
#include "state/master_game_globals.hpp"

namespace qv {

namespace {

template <class T>
std::function<std::unique_ptr<Instance>()> make() {
    return [] { return std::make_unique<T>(); };
}

// A type whose class is configured by one row of its table.
template <class T, class Row>
std::function<std::unique_ptr<Instance>()> make(const Row& row) {
    return [&row] { return std::make_unique<T>(row); };
}

// Depths: larger is further back. The HUD lies over the platforms and pickups
// that scroll past the top of the screen but under the enemies, whose alert
// marker shares the HUD's row and must stay in sight. Nothing else reaches
// that row: the view keeps the fruit and what it touches far below it. The
// in-run buttons lie over everything.
constexpr int depth_backdrop = 1000;
constexpr int depth_tiled_layer = 900;
constexpr int depth_platform = 100;
constexpr int depth_falling_piece = 90;
constexpr int depth_pickup = 80;
constexpr int depth_hud = 60;
constexpr int depth_enemy = 50;
constexpr int depth_puff = 10;
constexpr int depth_fruit = 0;
constexpr int depth_riding_effect = -10;
constexpr int depth_sparkle = -20;
constexpr int depth_shatter = -30;
constexpr int depth_explosion = -40;
constexpr int depth_popup = -50;
constexpr int depth_button = -1100;
// The front end: screen texts and panels over the backdrop, buttons over them,
// the banner over the title, the keyboard over the start room, and the
// dialogs over everything.
constexpr int depth_screen_area = -1200;
constexpr int depth_screen_text = -1300;
constexpr int depth_menu_button = -1400;
constexpr int depth_banner = -1500;
constexpr int depth_banner_close = -1600;
constexpr int depth_keyboard = -1700;
constexpr int depth_keyboard_button = -1800;
// The shop: its background behind the list, the list window behind its
// buttons, and the frame in front of both, so rows scroll under the tabs.
constexpr int depth_shop_background = 1000;
constexpr int depth_shop_list = -1200;
constexpr int depth_shop_row_button = -1400;
constexpr int depth_shop_frame = -1900;
constexpr int depth_dialog = -3000;
constexpr int depth_dialog_button = -3100;

// An object type that only marks a place: no picture, no behaviour.
class Marker : public Instance {
public:
    void on_draw() override {}
};

}  // namespace

// The registration list reads as a table, several fields a line.
// clang-format off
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
    r.add({.name = "o_char", .sprite = "spr_apple_normal", .depth = depth_fruit,
           .collides_with = {"obj_enemy", "obj_enemy_2", "obj_coin", "obj_yellow_jewel", "obj_red_jewel",
                             "obj_blue_jewel"},
           .factory = make<OChar>()});
    r.add({.name = "obj_player_jump_effect", .sprite = "spr_player_jump_effect", .depth = depth_puff,
           .factory = make<OnePassEffect>(bounce_puff_look)});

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
           .depth = depth_falling_piece, .factory = make<OnePassEffect>(falling_piece_look)});
    for (int skin = 2; skin <= 5; ++skin)
        r.add({.name = "o_platform_oneway_destroyed_animation" + std::to_string(skin),
               .parent = "o_platform_oneway_destroyed_animation1",
               .sprite = "spr_platform_piece_" + std::to_string(skin), .depth = depth_falling_piece,
               .factory = make<OnePassEffect>(falling_piece_look)});

    // Pickups, what they leave, and the enemies. The boost and jetpack
    // effects collect pickups; all three booster effects destroy enemies. A
    // pickup that the fruit and an effect reach in the same frame goes to the
    // fruit: an effect collects first only by reaching it first.
    for (const PickupKind& k : pickup_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_pickup,
               .collides_with = {"o_char", "obj_boost_effect", "obj_jet_pack_boost_effect"},
               .factory = make<Pickup>(k)});
    for (const ScorePopupKind& k : score_popup_kinds)
        r.add({.name = k.type, .depth = depth_popup, .factory = make<ScorePopup>(k)});
    r.add({.name = "obj_brillo_items", .sprite = "spr_brillo_items", .depth = depth_sparkle,
           .factory = make<OnePassEffect>(sparkle_look)});
    for (const EnemyKind& k : enemy_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_enemy,
               .collides_with = {"obj_power_shield_effect", "obj_jet_pack_boost_effect", "obj_boost_effect"},
               .factory = make<Enemy>(k)});
    r.add({.name = "obj_enemy_explosion", .sprite = "spr_enemy_explosion", .depth = depth_explosion,
           .factory = make<OnePassEffect>(explosion_look)});
    for (const ShatterKind& k : shatter_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_shatter, .factory = make<ShatterEffect>(k)});

    // Boosters: the effects riding on the fruit and the buttons that start them.
    for (const RidingBoostKind& k : riding_boost_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_riding_effect, .factory = make<RidingBoost>(k)});
    r.add({.name = "obj_power_shield_effect", .sprite = "spr_power_shield_effect", .depth = depth_riding_effect,
           .factory = make<ShieldEffect>()});
    for (const BoosterButtonKind& k : booster_button_kinds)
        r.add({.name = k.type, .sprite = k.ready_sprite, .depth = depth_button, .factory = make<BoosterButton>(k)});

    // Pause and resume.
    r.add({.name = "obj_pause_button", .sprite = "spr_pause_button", .depth = depth_button,
           .factory = make<PauseButton>()});
    r.add({.name = "obj_resume_button", .sprite = "spr_resume_button", .depth = depth_button,
           .factory = make<ResumeButton>()});

    // The spawners that lay out the climb.
    register_spawner_types(r);

    register_front_end_types(r);
    register_shop_types(r);
}

void register_shop_types(TypeRegistry& r) {
    r.add({.name = "obj_background_shop", .sprite = "spr_background_shop", .depth = depth_shop_background,
           .factory = make<BackgroundShop>()});
    r.add({.name = "obj_shop_player_coins", .depth = depth_shop_frame, .factory = make<ShopPlayerCoins>()});
    for (const ShopTabKind& k : shop_tab_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_shop_frame, .factory = make<ShopTab>(k)});
    r.add({.name = "obj_shop_Back_button", .sprite = "spr_shop_Back_button", .depth = depth_shop_frame,
           .factory = make<ShopBackButton>()});

    // One buy class and one select class, a catalogue row each; a buy button
    // turns into its select button, so that one is registered first.
    r.add({.name = "obj_select_no_items_button", .sprite = "spr_select_button", .depth = depth_shop_row_button,
           .factory = make<NoItemsButton>()});
    for (const CatalogueEntry& e : catalogue) {
        TypeId select = no_type;
        if (e.select_type) {
            const char* plain = e.group == Group::glasses ? "spr_select_item_glasses_button"
                                : e.group == Group::hat   ? "spr_select_item_hat_button"
                                                          : "spr_select_button";
            select = r.add({.name = e.select_type, .sprite = plain, .depth = depth_shop_row_button,
                            .factory = make<SelectButton>(e)});
        }
        if (e.buy_type)
            r.add({.name = e.buy_type, .sprite = "spr_buy_button", .depth = depth_shop_row_button,
                   .factory = [&e, select] { return std::make_unique<BuyButton>(e, select); }});
    }
    // The windows last: each makes the frame and its buttons, looked up here once.
    for (const ShopWindowKind& k : shop_window_kinds) {
        auto creations = std::make_shared<const std::vector<ListCreation>>(creations_of(k, r));
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_shop_list,
               .factory = [&k, creations] { return std::make_unique<ShopListWindow>(k, creations); }});
    }
}

void register_front_end_types(TypeRegistry& r) {
    // The start room: the first-run check and the name entry.
    r.add({.name = "obj_loading_game_new_player", .sprite = "spr_loading_game_new_player", .depth = depth_screen_text,
           .factory = make<NewPlayerCheck>()});
    r.add({.name = "obj_keyboard", .depth = depth_keyboard, .factory = make<Keyboard>()});
    r.add({.name = "obj_keyboard_button_ok", .sprite = "spr_keyboard_button_ok", .depth = depth_keyboard_button,
           .factory = make<KeyboardOk>()});
    // The advertising service's place holders: nothing to do on a desktop.
    r.add({.name = "obj_admob", .factory = make<Marker>()});
    r.add({.name = "obj_admob_start_game", .factory = make<Marker>()});
    r.add({.name = "obj_loading_picture", .sprite = "spr_loading_game_new_player", .depth = depth_screen_text,
           .factory = make<LoadingPicture>()});

    // The title screen, its banner and the menu.
    r.add({.name = "obj_main_game_tittle_screen_text", .sprite = "spr_main_game_tittle_screen_text",
           .depth = depth_screen_text, .factory = make<TitleText>()});
    r.add({.name = "obj_tap_to_start_text", .sprite = "spr_tap_to_start_text", .depth = depth_screen_text,
           .factory = make<TapToStartText>()});
    r.add({.name = "obj_tap_to_start_collision", .sprite = "spr_tap_to_start_collision", .depth = depth_screen_area,
           .factory = make<TapToStart>()});
    for (const MenuButtonKind& k : menu_button_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_menu_button, .factory = make<MenuButton>(k)});
    r.add({.name = "obj_rating_button", .sprite = "spr_rating_button", .depth = depth_menu_button,
           .factory = make<RatingButton>()});
    r.add({.name = "obj_vantorel_ads", .sprite = "spr_vantorel_ads", .depth = depth_banner,
           .factory = make<VantorelAds>()});
    r.add({.name = "obj_close_ads_vantorel_button", .sprite = "spr_close_ads_vantorel_button",
           .depth = depth_banner_close, .factory = make<CloseAdsButton>()});
    r.add({.name = "obj_random_roomgame_selection", .factory = make<WorldSelection>()});

    // The game-over screen.
    r.add({.name = "obj_game_over_score", .sprite = "spr_game_over_score", .depth = depth_screen_text,
           .factory = make<GameOverScore>()});

    // The dialogs and their buttons.
    for (const DialogKind& k : dialog_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_dialog, .factory = make<Dialog>(k)});
    r.add({.name = "obj_exit_game_button", .sprite = "spr_exit_game_button", .depth = depth_dialog_button,
           .factory = make<ExitGameButton>()});
    r.add({.name = "obj_back_windows_button", .sprite = "spr_back_windows_button", .depth = depth_dialog_button,
           .factory = make<BackWindowsButton>()});
    r.add({.name = "obj_rating_game_button", .sprite = "spr_rating_game_button", .depth = depth_dialog_button,
           .factory = make<RatingGameButton>()});

    // Control mode, scrolling and the outside links.
    r.add({.name = "obj_tilt_touch_control_button", .sprite = "spr_tilt_touch_control_button",
           .depth = depth_menu_button, .factory = make<TiltTouchControlButton>()});
    r.add({.name = "obj_move_camera_screen", .factory = make<DragScroller>()});
    for (const LinkButtonKind& k : link_button_kinds)
        r.add({.name = k.type, .sprite = k.sprite, .depth = depth_menu_button, .factory = make<LinkButton>(k)});
    // The online leaderboard.
    r.add({.name = "obj_highscore_background", .sprite = "spr_highscore_background1", .depth = depth_backdrop,
           .factory = make<HighscoreBackground>()});
    r.add({.name = "obj_highscore_online", .depth = depth_screen_text, .factory = make<HighscoreOnline>()});
    r.add({.name = "obj_send_to_twitter_score_button", .sprite = "spr_send_to_twitter_score_button",
           .depth = depth_menu_button, .factory = make<ShareButton>()});
}

// clang-format on

}  // namespace qv
