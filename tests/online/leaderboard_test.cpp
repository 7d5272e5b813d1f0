// The online leaderboard screen: its three requests and columns, and how the
// server's column texts fall on the rank rows when drawn in the game's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "online/leaderboard.hpp"
#include "server/format/leaderboard_format.hpp"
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
        {characters_path, 0, "", "ANNA7\nBOB", "offline", "987\n500"},    // no reply at all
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
    for (double view_y = 0; view_y <= 2520 - 854; view_y += 600) {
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
