/*
 * Runs the screen that follows a run. Creation compares the last score with the stored best, saves
 * the profile and builds the buttons; timers then send a new best online and roll the number that
 * decides on an advert; drawing shows both scores. The steps pass data through the shared globals,
 * so creation must update them before it saves or starts the submit timer.
 */
#include "frontend/game_over_screen.hpp"

#include "core/fruits.hpp"
#include "core/number_text.hpp"
#include "frontend/menu_buttons.hpp"
#include "frontend/title_screen.hpp"
#include "online/replay_submission.hpp"
#include "online/score_submission.hpp"
#include "state/master_game_globals.hpp"
#include "state/save_file.hpp"

namespace qv {

namespace {

constexpr int submit_timer = 0;  // one frame after a new highscore
constexpr int ads_roll_timer = 11;
constexpr int ads_roll_delay = 12;
constexpr double game_number = 1;

}  // namespace

void GameOverScore::on_create() {
    Engine& e = engine();
    GameGlobals& g = globals();
    // Tested before this screen's own roll, which on_timer makes 12 frames later, so the value
    // comes from before this screen.
    if (g.make_ads == 1) e.ads_trigger("main_menu");
    keep_music_playing(e);
    new_highscore = 0;
    g.game_played = 1;
    // A run of 0 is never a highscore, whatever the stored one holds.
    if (g.highscore_player < g.last_score && g.last_score > 0) {
        // Equalling the best does not count: with 50 stored, a run of 50 skips this block and
        // sends nothing.
        g.highscore_player = g.last_score;
        new_highscore = 1;
        const RoomView& v = e.view();
        for (double dx : {238.0, 138.0, 338.0}) e.create(ids().obj_newhighscore_fruits, v.x + dx, v.y + 312);
        g.character_highscore = g.fruit_character_skin;
        timer[submit_timer] = 1;
    }
    // Kept after the highscore block so that the profile is taken from the updated globals.
    SaveFile(e.storage()).save_profile(g);
    create_menu_buttons(e);
    e.create(ids().obj_rating_button, rating_button_x, rating_button_y);
    timer[ads_roll_timer] = ads_roll_delay;
}

void GameOverScore::on_timer(int n) {
    Engine& e = engine();
    GameGlobals& g = globals();
    if (n == ads_roll_timer) {
        // Both ends are included, so the 1 that on_create looks for comes up once in six rolls on
        // average.
        g.make_ads = e.random().irandom_range(1, 6);
    } else if (n == submit_timer) {
        // Done with the global controller's fields at hand: its name and fruit names.
        auto* controller = find_as<MasterGameGlobals>(ids().obj_Master_game_globals);
        // Without the controller nothing is sent and the character highscore is not saved; the
        // profile was already saved in on_create.
        if (!controller) return;
        SaveFile(e.storage()).save_character_highscore(g);
        const Settings& s = context().settings;
        double fruit = g.character_highscore;
        // The number indexes the names only once art_of_fruit accepts it; otherwise an empty name
        // is sent.
        std::string fruit_name = art_of_fruit(fruit) ? controller->fruit[static_cast<size_t>(fruit)] : std::string{};
        Send_Score_online(e, s.server, game_number, g.highscore_player, s.access_code, controller->player_name,
                          fruit_name);
        send_run_replay(e, s.server, g.highscore_player, s.access_code, controller->player_name, fruit_name,
                        context().last_run_replay);
    }
}

void GameOverScore::on_draw() {
    Engine& e = engine();
    const RoomView& v = e.view();
    GameGlobals& g = globals();
    draw_player_name(e);
    // Drawn before the purse and the scores so that they appear on top of it.
    e.draw_sprite(sprite_index, image_index, x, y);
    draw_purse(e, v.x, v.y + 30);
    DrawState& d = e.draw_state();
    d.halign = HAlign::center;
    d.valign = VAlign::middle;
    d.font = static_cast<FontId>(g.Txt_number_font);
    e.draw_text(v.x + 198, v.y + 203, number_text(g.last_score));
    e.draw_text(v.x + 198, v.y + 312, number_text(g.highscore_player));
    // The draw state holds until changed, so both numbers share the first font and both captions
    // this one.
    d.font = static_cast<FontId>(g.Txt_font);
    e.draw_text(v.x + 198, v.y + 150, "last score");
    e.draw_text(v.x + 198, v.y + 260, new_highscore == 1 ? "New highscore" : "highscore");
    // `d` refers to the engine's own draw state, so the centring would otherwise carry over to
    // later text; the font is left as set.
    d.halign = HAlign::left;
    d.valign = VAlign::middle;
}

}  // namespace qv
