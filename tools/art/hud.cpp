// The in-run HUD pictures: the backing under the counters, the coin counter's
// icon and the SCORE label.
#include "builders.hpp"
#include "coin_art.hpp"
#include "font_face.hpp"

namespace art {

void add_hud_sprites(SpriteList& out, const FontFace& text_face) {
    // Drawn at the screen's top-left corner under the coin count (digits from
    // x 70, centred on y 50) and the score (centred on x 250); the HUD draws
    // over the whole world, so platforms and enemies pass under it.
    constexpr int backing_w = 344, backing_h = 84;
    SpriteArt backing;
    backing.name = "spr_hud_backing";
    backing.width = backing_w;
    backing.height = backing_h;
    Image backing_img(backing_w, backing_h);
    {
        Pen pen(backing_img);
        rounded_rect_path(pen, 3, 3, backing_w - 6, backing_h - 6, 24);
        set_color(pen, with_alpha(ink, 0.5));
        cairo_fill_preserve(pen);
        cairo_set_line_width(pen, 2);
        set_color(pen, hex(0xffffff, 0.35));
        cairo_stroke(pen);
    }
    backing.images.push_back(std::move(backing_img));
    out.push_back(std::move(backing));

    SpriteArt coin;
    coin.name = "spr_coin_hud";
    coin.width = 64;
    coin.height = 50;
    Image coin_img(64, 50);
    draw_coin(Pen(coin_img), 32, 25, 21.5, 1);
    coin.images.push_back(std::move(coin_img));
    out.push_back(std::move(coin));

    SpriteArt label;
    label.name = "spr_score_text_hud";
    label.width = 180;
    label.height = 28;
    label.origin_x = 90;
    Image label_img(180, 28);
    TextStyle style;
    style.size = 26;
    draw_centred_text(Pen(label_img), text_face, "SCORE", 89, 13, 170, style);
    label.images.push_back(std::move(label_img));
    out.push_back(std::move(label));
}

}  // namespace art
