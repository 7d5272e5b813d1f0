// The menu of the title and game-over screens: the big PLAY button, the
// three tiles SHOP, SCORES and MORE GAMES with their pressed looks, and the
// small RATE button in the top corner.
#include <array>
#include <numbers>

#include "builders.hpp"
#include "frontend_shapes.hpp"

namespace art {

namespace {

// A pressed look holds still: one image, its glow at full, which keeps the
// browser build's download small.
constexpr Press pressed{true, 1.0};
// The callers halve these in whole numbers to place each origin, so even sizes keep it exactly
// central: 220 x 120 gives (110, 60).
constexpr int play_w = 220, play_h = 120;
constexpr int tile_w = 140, tile_h = 130;
constexpr int rate_w = 90, rate_h = 70;

// Draws both looks of PLAY. What lies on the face is placed from cy, which includes the sink
// returned by raised_button, so the disc, triangle and word move down together when pressed.
void play_face(cairo_t* cr, const FontFace& face, Press press) {
    const Rgba green = hex(0x4ccf5a);
    const double sink = raised_button(cr, 7, 7, play_w - 14, play_h - 12, 40, green, press);
    // The middle of the face without its lip: resting, 7 + 0 + (108 - 5) / 2 = 58.5; pressed, the
    // sink of 5 makes it 63.5.
    const double cy = 7 + sink + (play_h - 12 - button_lip) / 2;
    ellipse_path(cr, 52, cy, 28, 28);
    fill_outline(cr, darker(green, 0.25), 3);
    cairo_move_to(cr, 43, cy - 15);
    // The triangle's corners average to x 51, close to the disc's centre at 52, so it looks
    // centred although its bounding box runs from 43 to 67.
    cairo_line_to(cr, 67, cy);
    cairo_line_to(cr, 43, cy + 15);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xffffff), 3);
    label(cr, face, "PLAY", 148, cy, 50, 106, 3.5);
}

// Built from back to front in fixed pixels, with no scale argument, so it fits the icon pointer in
// Tile. It reaches from about cx - 30 to cx + 27 and from cy - 24 to cy + 22, which a tile's
// layout has to leave room for.
void cart_icon(cairo_t* cr, double cx, double cy) {
    // the handle, the basket with its slats, two wheels
    cairo_move_to(cr, cx - 30, cy - 20);
    cairo_line_to(cr, cx - 21, cy - 20);
    cairo_line_to(cr, cx - 16, cy - 12);
    stroke_ink(cr, 5);
    cairo_move_to(cr, cx - 19, cy - 13);
    cairo_line_to(cr, cx + 27, cy - 13);
    cairo_line_to(cr, cx + 20, cy + 9);
    cairo_line_to(cr, cx - 12, cy + 9);
    cairo_close_path(cr);
    // The gradient leaves the path in place for stroke_ink, and the ink goes on last so that the
    // fill doesn't cover its inner half.
    fill_vertical(cr, cy - 13, cy + 9, hex(0xffffff), hex(0xd6e4f2));
    stroke_ink(cr, 3);
    for (double x : {-6.0, 4.0, 14.0}) {
        cairo_move_to(cr, cx + x, cy - 10);
        cairo_line_to(cr, cx + x - 1.5, cy + 6);
        stroke_ink(cr, 2, hex(0x8fa4bc));
    }
    // fruit peeking out of the basket
    ellipse_path(cr, cx - 4, cy - 17, 8, 7);
    fill_outline(cr, hex(0xff4f5e), 2.5);
    ellipse_path(cr, cx + 11, cy - 16, 7, 6);
    fill_outline(cr, hex(0xffd83a), 2.5);
    for (double x : {-8.0, 15.0}) {
        ellipse_path(cr, cx + x, cy + 17, 5, 5);
        fill_outline(cr, hex(0x5a6070), 3);
    }
}

// Four small tiles in a two by two block, 48 px across and centred on (cx, cy).
void game_grid_icon(cairo_t* cr, double cx, double cy) {
    // These are only the four fill colours, indexed by k; the menu's own table of the same name
    // comes further down.
    constexpr std::array<Rgba, 4> tiles{hex(0xff5a7a), hex(0x3ab8ff), hex(0xffd23a), hex(0x7ae05a)};
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row. Tiles of 23 px at steps of 25 leave a 2 px
        // gap: k = 2 lands at (cx - 24, cy + 1), the lower left.
        const double x = cx - 24 + (k % 2) * 25, y = cy - 24 + (k / 2) * 25;
        rounded_rect_path(cr, x, y, 23, 23, 6);
        fill_vertical(cr, y, y + 23, lighter(tiles[static_cast<size_t>(k)], 0.35), tiles[static_cast<size_t>(k)]);
        stroke_ink(cr, 2.5);
        // a tiny pictogram on each tile
        const double mx = x + 11.5, my = y + 11.5;
        // Each case only builds a path; the one fill_outline after the switch paints it, so a new
        // case must leave its path unpainted.
        switch (k) {
            case 0: star_path(cr, mx, my, 7, 3.2, 5, 0); break;
            case 1: ellipse_path(cr, mx, my, 5.5, 5.5); break;
            case 2:
                cairo_move_to(cr, mx, my - 6);
                cairo_line_to(cr, mx + 6.5, my + 5);
                cairo_line_to(cr, mx - 6.5, my + 5);
                cairo_close_path(cr);
                break;
            default:
                cairo_new_sub_path(cr);
                // The heart's two lobes. cairo_arc raises an end angle that lies below the start
                // by a full turn, so pi to 0 runs from pi to 2 pi, the upper half with y pointing
                // down. The line to my + 6.5 then makes the tip.
                cairo_arc(cr, mx - 2.8, my - 1.5, 3.3, std::numbers::pi, 0);
                cairo_arc(cr, mx + 2.8, my - 1.5, 3.3, std::numbers::pi, 0);
                cairo_line_to(cr, mx, my + 6.5);
                cairo_close_path(cr);
        }
        fill_outline(cr, hex(0xffffff), 1.6);
    }
}

// One row of the menu: what tells a tile apart from the others, while tile_face holds the layout
// they share.
struct Tile {
    const char* name;
    // The sprite name of the pressed look, not to be confused with the Press constant `pressed`
    // that is handed to tile_face.
    const char* pressed;
    const char* text;
    Rgba colour;
    // A plain function taking a context and a centre; an icon that needs more arguments has to be
    // wrapped first.
    void (*icon)(cairo_t*, double, double);
};

// Fixes the scale at 1.15 so that trophy_icon matches the three-argument icon pointer.
void trophy_tile_icon(cairo_t* cr, double cx, double cy) { trophy_icon(cr, cx, cy, 1.15); }

// Each row yields two sprites, resting then pressed, added in this order; a new row also needs the
// array's size raised.
constexpr std::array<Tile, 3> tiles{{
    {"spr_shop_button", "spr_shop_button_off", "SHOP", hex(0xff9a2e), cart_icon},
    {"spr_highscore_online_button", "spr_highscore_online_button_off", "SCORES", hex(0x8a6ae8), trophy_tile_icon},
    {"spr_more_games_button", "spr_more_games_button_off", "MORE GAMES", hex(0x2ec4b6), game_grid_icon},
}};

// The disc, icon and label all add the sink to their y, so the icon's centre goes from 48 to 53
// when the tile is pressed. Leaving it out of one would make that part slide over the face.
void tile_face(cairo_t* cr, const FontFace& face, const Tile& t, Press press) {
    const double sink = raised_button(cr, 7, 5, tile_w - 14, tile_h - 10, 26, t.colour, press);
    // a light disc behind the icon keeps it apart from the face colour
    ellipse_path(cr, tile_w / 2.0, 48 + sink, 34, 30);
    set_color(cr, hex(0xffffff, 0.22));
    cairo_fill(cr);
    t.icon(cr, tile_w / 2.0, 48 + sink);
    // The limit of 110 px on a face 126 px wide keeps 8 px free on either side, which matters most
    // for the longest text, MORE GAMES.
    label(cr, face, t.text, tile_w / 2.0, 97 + sink, 23, tile_w - 30, 2.6);
}

// Has a resting look only, so the returned sink is 0 and is ignored. The star and the word sit at
// y 30 and 31, just above the middle of the face (5 to 60).
void rate_face(cairo_t* cr, const FontFace& face) {
    raised_button(cr, 5, 5, rate_w - 10, rate_h - 10, 20, hex(0xffb92e));
    star_icon(cr, 24, 30, 0.62, hex(0xfff07a));
    label(cr, face, "RATE", 59, 31, 20, 38, 2.4);
}

}  // namespace

// Appends PLAY in both looks, then the tiles in table order, then RATE. Each sprite is drawn
// before it is moved into the list, as the move gives its images away.
void add_menu_button_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt play = whole_box_sprite("spr_play_button", play_w, play_h, play_w / 2, play_h / 2);
    // The empty braces make a default Press, the resting look. Capturing by reference is fine
    // because draw_images calls the lambda before it returns and doesn't keep it.
    draw_images(play, 1, [&](cairo_t* cr, int) { play_face(cr, text_face, {}); });
    out.push_back(std::move(play));
    SpriteArt play_off = whole_box_sprite("spr_play_button_off", play_w, play_h, play_w / 2, play_h / 2);
    draw_images(play_off, 1, [&](cairo_t* cr, int) { play_face(cr, text_face, pressed); });
    out.push_back(std::move(play_off));

    for (const Tile& t : tiles) {
        SpriteArt up = whole_box_sprite(t.name, tile_w, tile_h, tile_w / 2, tile_h / 2);
        draw_images(up, 1, [&](cairo_t* cr, int) { tile_face(cr, text_face, t, {}); });
        out.push_back(std::move(up));
        SpriteArt down = whole_box_sprite(t.pressed, tile_w, tile_h, tile_w / 2, tile_h / 2);
        draw_images(down, 1, [&](cairo_t* cr, int) { tile_face(cr, text_face, t, pressed); });
        out.push_back(std::move(down));
    }

    // drawn at (300, 10) with its origin 80 px left of the picture, so it shows at x 380..470
    SpriteArt rate = sprite_shape("spr_rating_button", rate_w, rate_h, -80, 0, full_box(rate_w, rate_h));
    draw_images(rate, 1, [&](cairo_t* cr, int) { rate_face(cr, text_face); });
    out.push_back(std::move(rate));
}

}  // namespace art
