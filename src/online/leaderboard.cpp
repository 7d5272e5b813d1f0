#include "online/leaderboard.hpp"

#include <algorithm>
#include <cmath>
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
// How far right each column's text may reach: the row bar's name, fruit and
// score fields end 3 px past these.
constexpr double name_right = 182, fruit_right = 323, score_right = 468;

// A column text drawn as its block of lines, each line where the block puts
// it under the alignment in force (left, vertically centred: see below). A
// line that would run past `right` is narrowed to end there; leading spaces
// (the names' indent) keep their width, so the entry still starts where the
// server put it. A line that fits is drawn exactly as the block draws it.
void draw_column(Engine& e, double x, double y, const std::string& text, double right) {
    DrawState& d = e.draw_state();
    const Font& font = e.font(d.font);
    if (!e.sprites().valid(font.strip)) return;
    const Sprite& strip = e.sprites().get(font.strip);
    const double line_h = font.line_height(strip);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    double top = y;
    if (d.valign == VAlign::middle) top = y - std::floor(lines * line_h / 2);
    if (d.valign == VAlign::bottom) top = y - lines * line_h;
    const VAlign kept = d.valign;
    d.valign = VAlign::top;
    size_t start = 0;
    for (int k = 0; start <= text.size(); ++k) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        size_t indent = std::min(line.find_first_not_of(' '), line.size());
        double from = x + font.text_width(strip, line.substr(0, indent));
        // An indent past the field leaves nothing of the line in it.
        if (from < right) e.draw_text_within(from, top + k * line_h, line.substr(indent), right - from);
        start = end + 1;
    }
    d.valign = kept;
}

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
    if (reply.id == async_get1)
        Names = text;
    else if (reply.id == async_get2)
        Character = text;
    else if (reply.id == async_get3)
        Scores = text;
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
    draw_column(e, 5, block_centre_y, Names, name_right);
    draw_column(e, 195, block_centre_y, Character, fruit_right);
    draw_column(e, 334, block_centre_y, Scores, score_right);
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
