#include "online/leaderboard.hpp"

#include <string>

#include "server/format/leaderboard_format.hpp"

namespace qv {

namespace {

using leaderboard::block_centre_y;
using leaderboard::first_row_y;
using leaderboard::ranks;
using leaderboard::row_pitch;
// The backgrounds are drawn at twice their size: soft pictures that the rows cover.
constexpr double background_scale = 2;

}  // namespace

void HighscoreOnline::on_create() {
    Engine& e = engine();
    const std::string& server = context().settings.server;
    async_get1 = e.http_get(server + names_path);
    async_get2 = e.http_get(server + characters_path);
    async_get3 = e.http_get(server + scores_path);
    Names = Character = Scores = "0";
    e.create(ids().obj_shop_Back_button, 0, 0);
}

void HighscoreOnline::on_http_reply(const HttpReply& reply) {
    // The status is not looked at: a column shows whatever text its reply
    // carries; only a request that got no reply at all shows the word.
    const std::string& text = reply.status == 0 ? std::string(no_reply_text) : reply.body;
    if (reply.id == async_get1) Names = text;
    else if (reply.id == async_get2) Character = text;
    else if (reply.id == async_get3) Scores = text;
}

void HighscoreOnline::on_draw() {
    Engine& e = engine();
    const SpriteIds& s = sprites();
    e.draw_sprite(s.spr_highscore_tabs, 0, 0, 166);
    for (int n = 2; n <= ranks; ++n) e.draw_sprite(s.spr_highscore_tabs2, 0, 0, 275 + row_pitch * (n - 2));
    DrawState& d = e.draw_state();
    d.colour = c_white;
    d.font = static_cast<FontId>(globals().Txt_number_font);
    e.draw_text(30, first_row_y, "1");
    for (int n = 2; n <= ranks; ++n) e.draw_text(38, 280 + row_pitch * (n - 2), std::to_string(n));
    // No alignment of its own: left and vertically centred, as the title and
    // game-over screens leave it.
    d.font = static_cast<FontId>(globals().Txt_font);
    e.draw_text(5, block_centre_y, Names);
    e.draw_text(195, block_centre_y, Character);
    e.draw_text(334, block_centre_y, Scores);
}

void HighscoreBackground::on_step() {
    x = engine().view().x;
    y = engine().view().y;
}

void HighscoreBackground::on_draw() {
    Engine& e = engine();
    const RoomView& v = e.view();
    double skin = skin_shown();
    SpriteId picture = sprites().highscore_background(skin);
    if (picture == no_sprite) return;
    e.draw_sprite_ext(picture, 0, v.x, v.y, background_scale, background_scale, 0, c_white, 1);
}

}  // namespace qv
