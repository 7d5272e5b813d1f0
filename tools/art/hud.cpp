// The in-run HUD pictures: the coin counter's icon and the SCORE label.
#include "builders.hpp"
#include "coin_art.hpp"
#include "font_face.hpp"

namespace art {

void add_hud_sprites(SpriteList& out, const FontFace& text_face) {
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
