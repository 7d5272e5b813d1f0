#include "state/master_game_globals.hpp"

#include <algorithm>

#include "core/fonts.hpp"
#include "core/fruits.hpp"
#include "core/keys.hpp"
#include "state/save_file.hpp"

namespace qv {

namespace {
constexpr int loading_frames = 40;
}  // namespace

void MasterGameGlobals::make_fonts() {
    globals().Txt_number_font = engine().add_font(number_font(sprites()));
    globals().Txt_font = engine().add_font(text_font(sprites()));
}

void MasterGameGlobals::on_create() {
    Engine& e = engine();
    make_fonts();
    GameGlobals& g = globals();
    // Start-up values; the two rolls are replaced before anything uses them.
    GameGlobals fresh;
    fresh.Txt_number_font = g.Txt_number_font;
    fresh.Txt_font = g.Txt_font;
    fresh.keyboard_text = g.keyboard_text;
    g = fresh;
    g.game_worlds_skin = e.random().irandom_range(1, 5);
    g.world_random = e.random().irandom_range(1, 4);
    player_name.clear();
    e.random().randomize();
    g.ads_select = e.random().irandom_range(1, 2);
    e.random().randomize();
    g.make_ads = 1;
    SaveFile(e.storage()).load_profile(g, player_name);
    for (int i = 1; i <= fruit_count; ++i)
        fruit[static_cast<size_t>(i)] = fruit_art[static_cast<size_t>(i) - 1].short_name;
    g.game_worlds_skin = e.random().irandom_range(1, 3);
    timer[0] = loading_frames;
}

void MasterGameGlobals::on_timer(int n) {
    if (n != 0) return;
    // Only the way out of the loading screen; a run started in another room
    // (the headless runner's --room) keeps its room.
    if (engine().room().name != loading_room) return;
    // This frame still draws the loading screen, in the skin it has shown all along.
    context().kept_skin = globals().game_worlds_skin;
    context().kept_skin_frame = engine().frame();
    globals().game_worlds_skin = engine().random().irandom_range(1, 5);
    engine().goto_next_room();
}

void MasterGameGlobals::on_step() {
    GameGlobals& g = globals();
    if (g.Coins_player < 1) g.Coins_player = 0;
    // Every test runs, so the highest chosen fruit wins.
    const std::array<double*, fruit_count> chosen{
        &g.apple_character_select, &g.lemon_character_select,  &g.strawberry_character_select, &g.pear_character_select,
        &g.peach_character_select, &g.orange_character_select, &g.watermelon_character_select};
    for (int i = 0; i < fruit_count; ++i)
        if (*chosen[static_cast<size_t>(i)] == 1) g.fruit_character_skin = i + 1;
}

void MasterGameGlobals::on_key_press(int key) {
    if (key != key_back) return;
    TypeId dialog = ids().obj_windows_info_exit;
    if (dialog != no_type && !find(dialog)) engine().create(dialog, 0, 0);
}

}  // namespace qv
