#pragma once
// The shatter effect: breaks a picture into a 3 x 3 grid of pieces that fly
// apart from the picture's origin under a growing gravity, and removes itself
// after 30 frames. The broken fruit, the broken enemy and the celebrating
// fruits differ only in their sound and picture.
#include <array>
#include <vector>

#include "core/game_object.hpp"

namespace qv {

struct ShatterKind {
    const char* type;
    const char* sprite;
    const char* sound;
    bool fruit_picture;  // breaks the broken-fruit picture of the chosen fruit
};

inline constexpr std::array<ShatterKind, 3> shatter_kinds{{
    {"o_char_destruction", "spr_apple_normal_destruction", "sound_crash_fruit", true},
    {"obj_enemy_desrtuction", "spr_enemy_destruction", "sound_crash_fruit", false},
    {"obj_newhighscore_fruits", "spr_newhighscore_fruits", "sound_new_highscore", false},
}};

class ShatterEffect : public GameObject {
public:
    struct Piece {
        double px = 0, py = 0;        // the piece's rectangle inside the picture
        double pxpos = 0, pypos = 0;  // where its top-left corner is drawn, in the room
        double pdir = 0;              // degrees, 0 right, 90 up
        double pspeed = 0;
        double prest = 0;  // 1 once it has left the room; rest is final
    };

    explicit ShatterEffect(const ShatterKind& kind) : kind_(&kind) {}

    double partsx = 3, partsy = 3;
    double partw = 0, parth = 0;
    double minspeed = 2, maxspeed = 8;
    double splotiontime = 0;  // 1 once the pieces fly
    double gravityswitch = 1;
    double objectgravity = 0.2;
    double currentgravity = 0.2;
    std::vector<Piece> pieces;  // column-major: piece (ix, iy) at ix * partsy + iy
    QV_FIELDS(partsx, partsy, partw, parth, minspeed, maxspeed, splotiontime, gravityswitch, objectgravity,
              currentgravity)

    Piece& piece(int ix, int iy) { return pieces[static_cast<size_t>(ix * static_cast<int>(partsy) + iy)]; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

private:
    void fly(Piece& p) const;
    const ShatterKind* kind_;
};

}  // namespace qv
