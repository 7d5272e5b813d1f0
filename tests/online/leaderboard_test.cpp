// The online leaderboard screen: its three requests and columns, and how the
// server's column texts fall on the rank rows when drawn in the game's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/fruits.hpp"
#include "online/leaderboard.hpp"
#include "server/format/leaderboard_format.hpp"
#include "support/atlas_ink.hpp"
#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// The leaderboard entered from the title screen, as a player comes to it.
struct Board {
    FrontEndWorld w{"main_screen"};
    Board() {
        w.run();
        w.http.requests.clear();
        w.engine().goto_room("highscore_screen");
        w.run();
    }
    HighscoreOnline& screen() { return *w.first_as<HighscoreOnline>("obj_highscore_online"); }
    RequestId id_of(const char* path) {
        for (const auto& r : w.http.requests)
            if (r.url == w.context().settings.server + path) return r.id;
        return no_request;
    }
};

TEST(Leaderboard, EveryEntrySendsTheThreeColumnRequestsAndShowsZerosUntilTheyAnswer) {
    Board b;
    std::vector<std::string> urls;
    for (const auto& r : b.w.http.requests) urls.push_back(r.method + " " + r.url);
    const std::string& s = b.w.context().settings.server;
    EXPECT_EQ(urls, (std::vector<std::string>{"GET " + s + "/Quorvex//Quorvex_Names.php",
                                              "GET " + s + "/Quorvex//Quorvex_Character.php",
                                              "GET " + s + "/Quorvex//Quorvex_Scores.php"}));
    EXPECT_EQ(b.w.count("obj_shop_Back_button"), 1) << "the way back";
    b.w.run(30);
    EXPECT_EQ(b.screen().Names, "0");
    EXPECT_EQ(b.screen().Character, "0");
    EXPECT_EQ(b.screen().Scores, "0");

    b.w.engine().goto_room("main_screen");
    b.w.run();
    b.w.engine().goto_room("highscore_screen");
    b.w.run();
    EXPECT_EQ(b.w.http.requests.size(), 7u) << "the banner's picture, then three new requests";
}

TEST(Leaderboard, RepliesInAnyOrderFillTheirOwnColumnsAndOthersChangeNothing) {
    Board b;
    struct Step {
        const char* path;  // null: a reply to some other request
        int status;
        const char* body;
        const char* names;
        const char* characters;
        const char* scores;
    };
    const Step steps[] = {
        {scores_path, 200, "987\n500", "0", "0", "987\n500"},
        {nullptr, 200, "ok", "0", "0", "987\n500"},  // the score submission's reply, say
        {names_path, 200, "ANNA7\nBOB", "ANNA7\nBOB", "0", "987\n500"},
        {characters_path, 503, "busy", "ANNA7\nBOB", "busy", "987\n500"},  // the status is not looked at
        {characters_path, 0, "", "ANNA7\nBOB", "offline", "987\n500"},     // no reply at all
    };
    for (const Step& s : steps) {
        b.w.http.reply(s.path ? b.id_of(s.path) : 999, s.status, s.body);
        b.w.run();
        EXPECT_EQ(b.screen().Names, s.names) << s.body;
        EXPECT_EQ(b.screen().Character, s.characters) << s.body;
        EXPECT_EQ(b.screen().Scores, s.scores) << s.body;
    }
}

// The glyph blits of the last frame, grouped into drawn lines by their top.
std::map<double, std::vector<Blit>> text_lines(FrontEndWorld& w, double left, double right) {
    const Sprite& font = w.engine().sprites().get(w.engine().sprite("spr_text_font"));
    std::map<double, std::vector<Blit>> lines;
    for (const Blit& b : w.canvas.blits()) {
        bool glyph = false;
        for (const RectI& f : font.frames) glyph = glyph || (b.src.y == f.y && b.src.x >= f.x && b.src.x < f.x + f.w);
        if (glyph && b.dst_x >= left && b.dst_x < right) lines[b.dst_y].push_back(b);
    }
    return lines;
}

TEST(Leaderboard, TheServersColumnsFallOnTheRankRowsInTheGamesFont) {
    Board b;
    const Sprite& font = b.w.engine().sprites().get(b.w.engine().sprite("spr_text_font"));
    ASSERT_EQ(font.height, leaderboard::line_height) << "the server lays its columns out for this line height";
    std::vector<std::string> names;
    for (int rank = 1; rank <= leaderboard::ranks; ++rank)
        names.push_back(leaderboard::indented_name("P" + std::to_string(rank)));
    b.w.http.reply(b.id_of(names_path), 200, leaderboard::column_text(names));
    b.w.run();
    // A view's worth of rows at a time: scroll the view down the list to draw them all.
    int found = 0;
    for (double view_y = 0; view_y <= b.w.engine().room().height - 854; view_y += 600) {
        b.w.engine().view().y = view_y;
        b.w.run();
        for (const auto& [top, glyphs] : text_lines(b.w, 0, 190)) {
            double middle_row = view_y + top + std::floor(font.height / 2.0);  // a 31-px line's middle pixel row
            int rank = static_cast<int>(std::lround((middle_row - 187) / 93)) + 1;
            ASSERT_GE(rank, 1);
            ASSERT_LE(rank, 25);
            EXPECT_LE(std::abs(middle_row - (187 + 93.0 * (rank - 1))), 4) << "rank " << rank;
            EXPECT_GE(glyphs.front().dst_x, 75) << "the name clears the rank label";
            ++found;
        }
    }
    EXPECT_GE(found, 25);
}

// A sunk field of a row bar, read from the bar's own pixels: the run of
// pixels around a point that are no lighter than the field there (its fill
// darkens towards the top, its outline is darker still); the bar's body
// around the field is lighter. View pixels; right and bottom exclusive.
struct FieldBox {
    double left, top, right, bottom;
};

double lightness(std::uint32_t rgba) {
    return 0.299 * double(rgba >> 24) + 0.587 * double(rgba >> 16 & 0xff) + 0.114 * double(rgba >> 8 & 0xff);
}

FieldBox field_under(const Blit& bar, double x, double y) {
    const AtlasPixels& atlas = AtlasPixels::built();
    const int px = bar.src.x + static_cast<int>(std::floor(x - bar.dst_x));
    const int py = bar.src.y + static_cast<int>(std::floor(y - bar.dst_y));
    const double limit = lightness(atlas.rgba(px, py)) + 30;
    auto in_field = [&](int ax, int ay) {
        return ax >= bar.src.x && ax < bar.src.x + bar.src.w && ay >= bar.src.y && ay < bar.src.y + bar.src.h &&
               (atlas.rgba(ax, ay) & 0xff) > 128 && lightness(atlas.rgba(ax, ay)) <= limit;
    };
    int l = px, r = px, t = py, b = py;
    while (in_field(l - 1, py)) --l;
    while (in_field(r + 1, py)) ++r;
    while (in_field(px, t - 1)) --t;
    while (in_field(px, b + 1)) ++b;
    return {bar.dst_x + (l - bar.src.x), bar.dst_y + (t - bar.src.y), bar.dst_x + (r + 1 - bar.src.x),
            bar.dst_y + (b + 1 - bar.src.y)};
}

std::string show(const InkBox& b) {
    return "x " + std::to_string(b.left) + ".." + std::to_string(b.right) + " y " + std::to_string(b.top) + ".." +
           std::to_string(b.bottom);
}

// Ink that stands inside its field with at least 2 px of the field around it.
void expect_inside(const InkBox& ink, const FieldBox& f, const std::string& what) {
    constexpr double gap = 2;
    EXPECT_GE(ink.left, f.left + gap) << what << ": " << show(ink) << " in field from x " << f.left;
    EXPECT_LE(ink.right, f.right - gap) << what << ": " << show(ink) << " in field to x " << f.right;
    EXPECT_GE(ink.top, f.top + gap) << what << ": " << show(ink) << " in field from y " << f.top;
    EXPECT_LE(ink.bottom, f.bottom - gap) << what << ": " << show(ink) << " in field to y " << f.bottom;
}

TEST(Leaderboard, TheWidestEntriesStayInsideTheirFieldsOfTheRowBarsOnAllRanks) {
    // The server's own column texts for a board of the widest entries: ten
    // W's or ten M's, every fruit's short name, scores of eight wide digits.
    const std::vector<std::string> wide_scores{"90000000", "99999999", "10000000", "88888888", "40000000"};
    std::vector<std::string> names, fruits, scores;
    for (int rank = 1; rank <= leaderboard::ranks; ++rank) {
        names.push_back(leaderboard::indented_name(std::string(10, rank % 2 ? 'W' : 'M')));
        fruits.push_back(fruit_art[static_cast<size_t>(rank - 1) % fruit_art.size()].short_name);
        scores.push_back(wide_scores[static_cast<size_t>(rank - 1) % wide_scores.size()]);
    }
    Board b;
    b.w.http.reply(b.id_of(names_path), 200, leaderboard::column_text(names));
    b.w.http.reply(b.id_of(characters_path), 200, leaderboard::column_text(fruits));
    b.w.http.reply(b.id_of(scores_path), 200, leaderboard::column_text(scores));
    b.w.run();

    const AtlasPixels& atlas = AtlasPixels::built();
    const char* columns[] = {"name", "fruit", "score"};
    // The field each entry was found in, by (rank, 0 label / 1 name / 2 fruit / 3 score).
    std::map<std::pair<int, int>, FieldBox> fields;
    const double last_view = b.w.engine().room().height - 854;
    for (double view_y = 0;; view_y = std::min(view_y + 400, last_view)) {
        b.w.engine().view().y = view_y;
        b.w.run();
        std::vector<Blit> bars = blits_of(b.w, "spr_highscore_tabs");
        for (const Blit& bar : blits_of(b.w, "spr_highscore_tabs2")) bars.push_back(bar);
        // The bar a drawn line lies on, and its rank from its place in the room.
        auto bar_at = [&](const InkBox& ink) -> std::pair<int, const Blit*> {
            for (const Blit& bar : bars)
                if (ink.centre_y() > bar.dst_y && ink.centre_y() < bar.dst_y + bar.dst_h) {
                    double row = view_y + bar.dst_y + bar.dst_h / 2;
                    return {static_cast<int>(std::lround((row - 187) / 93)) + 1, &bar};
                }
            return {0, nullptr};
        };
        auto check = [&](const std::vector<Blit>& glyphs, int what) {
            auto ink = atlas.ink(glyphs);
            ASSERT_TRUE(ink);
            if (ink->bottom <= 0 || ink->top >= 854) return;  // a line of another view
            auto [rank, bar] = bar_at(*ink);
            ASSERT_NE(bar, nullptr) << "a line between the bars at view y " << ink->centre_y();
            std::string label =
                "rank " + std::to_string(rank) + (what ? std::string(" ") + columns[what - 1] : " label");
            FieldBox field = field_under(*bar, glyphs.front().dst_x + 1, ink->centre_y());
            expect_inside(*ink, field, label);
            fields[{rank, what}] = field;
        };
        // Labels: the number font's glyphs, one label to a row.
        std::map<double, std::vector<Blit>> labels;
        for (const Blit& g : b.w.canvas.blits())
            if (image_of_blit(b.w, g, "spr_number_font") >= 0) labels[g.dst_y].push_back(g);
        for (const auto& [y, glyphs] : labels) check(glyphs, 0);
        // Columns: the text font's glyphs in drawing order; each column is drawn
        // top to bottom, so a line higher than the last begins the next column.
        int column = 0;
        std::vector<Blit> line;
        for (const Blit& g : b.w.canvas.blits()) {
            if (image_of_blit(b.w, g, "spr_text_font") < 0) continue;
            if (!line.empty() && g.dst_y != line.front().dst_y) {
                check(line, column + 1);
                if (g.dst_y < line.front().dst_y) ++column;
                line.clear();
            }
            line.push_back(g);
        }
        if (!line.empty()) check(line, column + 1);
        EXPECT_EQ(column, 2) << "three columns drawn";
        if (view_y == last_view) break;
    }
    EXPECT_EQ(fields.size(), 4u * leaderboard::ranks) << "every rank's label, name, fruit and score";
    // Each in a field of its own: the four fields of a row lie apart, left to right.
    for (int rank = 1; rank <= leaderboard::ranks; ++rank)
        for (int what = 1; what < 4; ++what) {
            const FieldBox& before = fields[std::pair(rank, what - 1)];
            const FieldBox& field = fields[std::pair(rank, what)];
            EXPECT_LT(before.right, field.left)
                << "rank " << rank << ": the " << columns[what - 1] << "'s field runs into the one before it";
        }
}

TEST(Leaderboard, AnEntryIndentedPastItsFieldDrawsNothingRatherThanAMirroredLine) {
    Board b;
    b.w.http.reply(b.id_of(names_path), 200, std::string(20, ' ') + "ANNA7");  // starts at x 205, past the names' field
    b.w.engine().view().y = 1000;                                              // the one-line columns stand at y 1400
    b.w.run();
    std::vector<Blit> glyphs = blits_of(b.w, "spr_text_font");
    for (const Blit& g : glyphs) EXPECT_GT(g.dst_w, 0) << "a glyph drawn mirrored at x " << g.dst_x;
    EXPECT_EQ(glyphs.size(), 2u) << "only the fruits' and the scores' 0";
}

TEST(Leaderboard, TheLastRowScrollsClearOfTheBackButton) {
    Board b;
    // Drag the list up, a finger's sweep at a time, until it stops at its end.
    for (int sweep = 0; sweep < 5; ++sweep) {
        long f = b.w.engine().frame();
        b.w.input.add(f, {ScriptedInput::Entry::Kind::press, 300, 800});
        b.w.input.add(f + 1, {ScriptedInput::Entry::Kind::move, 300, 100});
        b.w.input.add(f + 2, {ScriptedInput::Entry::Kind::release, 0, 0});
        b.w.run(3);
    }
    ASSERT_EQ(b.w.engine().view().y, b.w.engine().room().height - 854) << "at the end of the scroll";
    b.w.run(20);  // the back button has settled at its place on screen
    const AtlasPixels& atlas = AtlasPixels::built();
    std::vector<Blit> button = blits_of(b.w, "spr_shop_Back_button");
    ASSERT_EQ(button.size(), 1u);
    auto button_ink = atlas.ink(button[0]);
    ASSERT_TRUE(button_ink);
    std::vector<Blit> last_label, last_bar;
    for (const Blit& g : b.w.canvas.blits())
        if (image_of_blit(b.w, g, "spr_number_font") >= 0) {
            if (!last_label.empty() && g.dst_y != last_label.front().dst_y) last_label.clear();
            last_label.push_back(g);
        }
    std::vector<Blit> bars = blits_of(b.w, "spr_highscore_tabs2");
    ASSERT_FALSE(bars.empty());
    auto label_ink = atlas.ink(last_label);
    auto bar_ink = atlas.ink(bars.back());
    ASSERT_TRUE(label_ink && bar_ink);
    EXPECT_EQ(last_label.size(), 2u) << "the label 25";
    EXPECT_LT(label_ink->bottom, button_ink->top) << "the label " << show(*label_ink) << " clear of the button";
    EXPECT_LE(bar_ink->bottom, button_ink->top) << "the whole row bar " << show(*bar_ink) << " above the button";
}

TEST(Leaderboard, TheBackgroundStaysStillWhileTheListScrolls) {
    Board b;
    b.w.engine().view().y = 900;
    b.w.run();
    const Instance* bg = b.w.first("obj_highscore_background");
    EXPECT_EQ(bg->y, 900);
    const Blit& first = b.w.canvas.blits().front();
    EXPECT_EQ(first.dst_x, 0);
    EXPECT_EQ(first.dst_y, 0);
    EXPECT_EQ(first.dst_w, 480);
    EXPECT_EQ(first.dst_h, 854);
}

}  // namespace
}  // namespace qv::test
