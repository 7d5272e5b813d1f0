// The game-over score panel: a ribbon, two sunk wells where the game writes
// the last score and the highscore under their labels, and a trophy beside.
#include <array>
#include <cmath>
#include <numbers>

#include "builders.hpp"
#include "frontend_shapes.hpp"

namespace art {

namespace {

constexpr int sheet_w = 480, sheet_h = 380;
// The game writes its texts centred on x 198: labels at y 150 and 260, the
// numbers (40 px digits) at y 203 and 312.
constexpr double text_cx = 198, score_y = 203, best_y = 312;
constexpr double panel_x = 28, panel_y = 110, panel_w = 340, panel_h = 240;
constexpr double well_w = 280, well_h = 54;
constexpr double trophy_cx = 421, trophy_cy = 232;

// A ribbon across the panel's top edge with folded tails at both ends.
void ribbon(cairo_t* cr, const FontFace& face, double cx, double y, double w, double h) {
    const Rgba red = hex(0xf0523a);
    for (double side : {-1.0, 1.0}) {
        const double x0 = cx + side * (w / 2 - 8), x1 = cx + side * (w / 2 + 26);
        cairo_move_to(cr, x0, y + 8);
        cairo_line_to(cr, x1, y + 8);
        cairo_line_to(cr, x1 - side * 10, y + 8 + h / 2);
        cairo_line_to(cr, x1, y + 8 + h);
        cairo_line_to(cr, x0, y + 8 + h);
        cairo_close_path(cr);
        fill_outline(cr, darker(red, 0.25), 3);
    }
    rounded_rect_path(cr, cx - w / 2, y, w, h, 8);
    fill_vertical(cr, y, y + h, lighter(red, 0.3), darker(red, 0.1));
    stroke_ink(cr, 3);
    label(cr, face, "GAME OVER", cx, y + h / 2, 27, w - 30, 3);
}

void trophy_stand(cairo_t* cr) {
    // a rosette of rays behind the trophy and a few sparkles
    cairo_save(cr);
    ellipse_path(cr, trophy_cx, trophy_cy - 6, 48, 48);
    cairo_clip(cr);
    for (int k = 0; k < 12; ++k) {
        const double a0 = k * std::numbers::pi / 6, a1 = a0 + std::numbers::pi / 12;
        cairo_move_to(cr, trophy_cx, trophy_cy - 6);
        cairo_arc(cr, trophy_cx, trophy_cy - 6, 60, a0, a1);
        cairo_close_path(cr);
    }
    set_color(cr, hex(0xfff3a0, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse_path(cr, trophy_cx, trophy_cy - 6, 48, 48);
    stroke_ink(cr, 2, hex(0xfff3a0, 0.7));
    rounded_rect_path(cr, trophy_cx - 34, trophy_cy + 48, 68, 22, 6);
    fill_vertical(cr, trophy_cy + 48, trophy_cy + 70, hex(0xb98aff), hex(0x7a4ad0));
    stroke_ink(cr, 3);
    trophy_icon(cr, trophy_cx, trophy_cy + 4, 2.0);
    for (auto [dx, dy, r] :
         {std::array{-38.0, -52.0, 8.0}, {36.0, -58.0, 6.0}, {42.0, 18.0, 7.0}, {-44.0, 30.0, 5.5}}) {
        star_path(cr, trophy_cx + dx, trophy_cy + dy, r, r * 0.35, 4, 0);
        fill_outline(cr, hex(0xfff7b0), 1.6);
    }
}

void score_sheet(cairo_t* cr, const FontFace& face) {
    panel(cr, panel_x, panel_y, panel_w, panel_h, 30, hex(0xffa552));
    for (double y : {score_y, best_y})
        inset_well(cr, text_cx - well_w / 2, y - well_h / 2, well_w, well_h, 20, hex(0x5a4a9a));
    // a dotted seam between the two halves
    for (double x = panel_x + 30; x < panel_x + panel_w - 24; x += 16) {
        ellipse_path(cr, x, 243, 2.6, 2.6);
        set_color(cr, hex(0xffffff, 0.55));
        cairo_fill(cr);
    }
    ribbon(cr, face, text_cx, 98, 190, 34);
    trophy_stand(cr);
}

}  // namespace

void add_game_over_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt sheet = sprite_shape("spr_game_over_score", sheet_w, sheet_h, 0, 0);
    draw_images(sheet, 1, [&](cairo_t* cr, int) { score_sheet(cr, text_face); });
    out.push_back(std::move(sheet));
}

}  // namespace art
