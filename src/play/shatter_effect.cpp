#include "play/shatter_effect.hpp"

#include <cmath>

#include "core/sprite_ids.hpp"

namespace qv {

namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;
constexpr int whole_frames = 1;  // the picture is seen whole before it breaks
constexpr int effect_frames = 30;
constexpr double off_room_margin = 64;

// Direction from one point to another, degrees counter-clockwise with y down.
double direction_to(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    double d = std::atan2(-(y2 - y1), x2 - x1) / deg;
    return d < 0 ? d + 360 : d;
}

}  // namespace

void ShatterEffect::on_create() {
    Engine& e = engine();
    e.audio().play(kind_->sound, false);
    const FruitSprites* fruit = kind_->fruit_picture ? sprites().fruit(globals().fruit_character_skin) : nullptr;
    if (fruit) sprite_index = fruit->destruction;
    globals().parts = 3;
    globals().grav = 1;
    image_speed = 0.2;

    partsx = partsy = globals().parts;
    gravityswitch = globals().grav;
    const Sprite& picture = e.sprites().get(sprite_index);
    partw = picture.width / partsx;
    parth = picture.height / partsy;
    maxspeed -= minspeed;
    timer[0] = whole_frames;

    // Each piece flies away from the origin through its own top-left corner,
    // turned by up to half the spread either way.
    const double spread = 180 / (partsx + partsy);
    pieces.assign(static_cast<size_t>(partsx * partsy), {});
    for (int ix = 0; ix < partsx; ++ix) {
        for (int iy = 0; iy < partsy; ++iy) {
            Piece& p = piece(ix, iy);
            p.px = partw * ix;
            p.py = parth * iy;
            p.pxpos = x + p.px - picture.origin_x;
            p.pypos = y + p.py - picture.origin_y;
            p.pdir = direction_to(x, y, p.pxpos, p.pypos) - spread / 2 + e.random().random(spread);
            p.pspeed = minspeed + e.random().random(maxspeed);
        }
    }
    timer[1] = effect_frames;
}

void ShatterEffect::on_timer(int n) {
    if (n == 0) splotiontime = 1;
    if (n == 1) engine().destroy(*this);
}

void ShatterEffect::on_step() {
    if (splotiontime != 1) return;
    for (Piece& p : pieces)
        if (p.prest == 0) fly(p);
    currentgravity += objectgravity;
}

void ShatterEffect::fly(Piece& p) const {
    p.pxpos += p.pspeed * std::cos(p.pdir * deg);
    p.pypos -= p.pspeed * std::sin(p.pdir * deg);  // the room's y grows downward
    if (gravityswitch == 1) p.pypos += currentgravity;
    const RoomDef& room = engine().room();
    if (p.pxpos < -off_room_margin || p.pxpos > room.width || p.pypos < -off_room_margin || p.pypos > room.height)
        p.prest = 1;
}

void ShatterEffect::on_draw() {
    Engine& e = engine();
    for (const Piece& p : pieces) {
        // Whole pixels for the picture's rectangle, so neighbouring pieces of a
        // picture that does not divide evenly still meet without a gap.
        int left = static_cast<int>(std::floor(p.px)), top = static_cast<int>(std::floor(p.py));
        int w = static_cast<int>(std::floor(p.px + partw)) - left;
        int h = static_cast<int>(std::floor(p.py + parth)) - top;
        e.draw_sprite_part(sprite_index, image_index, left, top, w, h, p.pxpos + (left - p.px), p.pypos + (top - p.py));
    }
}

}  // namespace qv
