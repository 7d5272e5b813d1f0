// The two dialogs that lie over any screen: asking to quit and asking for a
// rating. Each is a full-screen veil with a panel; their buttons stand on
// the panel's lower part and have pressed looks that pulse.
#include <array>

#include "builders.hpp"
#include "frontend_shapes.hpp"
#include "fruit_drawing.hpp"

namespace art {

namespace {

constexpr int screen_w = 480, screen_h = 854;
constexpr double veil_alpha = 0.55;
// The side margins match: 18 + 444 leaves 18 of the 480 screen width. The panel spans y 230 to
// 620, and the pictures and labels below use fixed screen coordinates, so moving it means moving
// them too.
constexpr double panel_x = 18, panel_y = 230, panel_w = 444, panel_h = 390, header_h = 84;
constexpr int button_w = 154, button_h = 90;

// Paints back to front, so the veil dims what is behind without covering the panel. The title sits
// 2 above the header's middle, at y 270.
void dialog_panel(cairo_t* cr, const FontFace& face, const char* title, Rgba header) {
    veil(cr, screen_w, screen_h, veil_alpha);
    header_panel(cr, panel_x, panel_y, panel_w, panel_h, 36, header_h, header);
    label(cr, face, title, screen_w / 2.0, panel_y + header_h / 2 - 2, 38, panel_w - 50, 3.5);
}

void exit_dialog(cairo_t* cr, const FontFace& face) {
    dialog_panel(cr, face, "QUIT THE GAME?", hex(0xf0523a));
    // a worried apple between two worried friends
    cairo_save(cr);
    // Cairo applies these to the drawing in reverse: the fruit's point (32, 32) goes to the
    // origin, is scaled there and lands on (240, 408). Changing the scale therefore leaves that
    // point in place.
    cairo_translate(cr, 240, 408);
    cairo_scale(cr, 1.7, 1.7);
    cairo_translate(cr, -32, -32);
    draw_fruit(cr, fruit_looks[0], Pose{}, Expression::worried, 0.5);
    cairo_restore(cr);
    for (double x : {130.0, 350.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 418);
        cairo_scale(cr, 1.05, 1.05);
        cairo_translate(cr, -32, -32);
        // The x position also picks the look: 130 takes entry 1 and 350 takes entry 5, so both
        // differ from the middle fruit's entry 0.
        draw_fruit(cr, fruit_looks[x < 240 ? 1 : 5], Pose{}, Expression::worried, 0.2);
        cairo_restore(cr);
    }
}

void rating_dialog(cairo_t* cr, const FontFace& face) {
    dialog_panel(cr, face, "ENJOYING QUORVEX?", hex(0x8a6ae8));
    // five stars on a gentle arch, the middle one biggest
    constexpr std::array<double, 5> lift{0, 10, 16, 10, 0};
    for (int k = 0; k < 5; ++k) {
        const double s = k == 2 ? 1.25 : 1.05;
        // Centres run 88, 164, 240, 316, 392, which puts the middle star on the screen's centre
        // line. Lift is subtracted because y grows downward, so the middle star stands highest, at
        // 372.
        star_icon(cr, 88 + k * 76.0, 388 - lift[static_cast<size_t>(k)], s);
    }
    label(cr, face, "RATE US!", screen_w / 2.0, 462, 46, 300, 3.5);
}

// One button's two sprite names with the text and colour they share, so both looks stay alike
// except for the press.
struct DialogButton {
    const char* name;
    const char* pressed;
    const char* text;
    Rgba colour;
};

constexpr std::array<DialogButton, 3> dialog_buttons{{
    {"spr_exit_game_button", "spr_exit_game_button_pressed", "QUIT", hex(0xf0423a)},
    {"spr_back_windows_button", "spr_back_windows_button_pressed", "BACK", hex(0x4ccf5a)},
    {"spr_rating_game_button", "spr_rating_game_button_pressed", "RATE", hex(0xffb92e)},
}};

void dialog_button_face(cairo_t* cr, const FontFace& face, const DialogButton& b, Press press) {
    const double sink = raised_button(cr, 6, 5, button_w - 12, button_h - 10, 28, b.colour, press);
    // Adding sink moves the text along with the button face. Leaving button_lip out of the height
    // centres the text on the face instead of on face and lip together.
    label(cr, face, b.text, button_w / 2.0, 5 + sink + (button_h - 10 - button_lip) / 2, 40, button_w - 40, 3.5);
}

}  // namespace

void add_dialog_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt exit = sprite_shape("spr_windows_info_exit", screen_w, screen_h, 0, 0);
    draw_images(exit, 1, [&](cairo_t* cr, int) { exit_dialog(cr, text_face); });
    out.push_back(std::move(exit));
    SpriteArt rating = sprite_shape("spr_windows_info_ratting", screen_w, screen_h, 0, 0);
    draw_images(rating, 1, [&](cairo_t* cr, int) { rating_dialog(cr, text_face); });
    out.push_back(std::move(rating));

    // Each entry appends its resting sprite and then its pressed one, so six sprites follow the
    // two dialogs. Both have the same size and origin, so swapping one for the other does not
    // shift the button.
    for (const DialogButton& b : dialog_buttons) {
        SpriteArt up = whole_box_sprite(b.name, button_w, button_h, 0, 0);
        draw_images(up, 1, [&](cairo_t* cr, int) { dialog_button_face(cr, text_face, b, {}); });
        out.push_back(std::move(up));
        SpriteArt down = whole_box_sprite(b.pressed, button_w, button_h, 0, 0);
        // One still image, as the menu's pressed looks.
        draw_images(down, 1, [&](cairo_t* cr, int) { dialog_button_face(cr, text_face, b, {true, 1.0}); });
        out.push_back(std::move(down));
    }
}

}  // namespace art
