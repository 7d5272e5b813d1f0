/*
 * Draws and culls the common platform and adds a timed patrol for the moving one, which inherits
 * the stepping and drawing unchanged. Each platform picks its decoration once, at creation, while
 * its body is drawn in whatever skin is shown at the time.
 */
#include "play/platform_oneway.hpp"

#include <cmath>

#include "play/cull.hpp"

namespace qv {

std::vector<SpriteId> decoration_table(const SpriteIds& sprites, double skin) {
    const SkinSprites* art = sprites.skin(skin);
    if (!art) return {};
    return {art->decorations.begin(), art->decorations.end()};
}

void draw_decoration(Engine& e, const std::vector<SpriteId>& table, double index, double image, double x, double y) {
    // The index is a real number: 2.7 picks entry 2. An empty table, as an unknown skin gives,
    // draws nothing.
    auto k = static_cast<size_t>(std::floor(index));
    if (index >= 0 && k < table.size()) e.draw_sprite(table[k], image, x, y - 20);
}

void PlatformOneway::choose_decoration() {
    sprite = engine().random().random(3);
    sprite_elements = decoration_table(sprites(), globals().game_worlds_skin);
}

void PlatformOneway::on_create() { choose_decoration(); }

void PlatformOneway::on_step() {
    if (below_cull_line(*this, ids())) engine().destroy(*this);
}

void PlatformOneway::on_draw() {
    const SkinSprites* art = sprites().skin(skin_shown());
    if (!art) return;
    engine().draw_sprite(art->platform, image_index, x, y);
    draw_decoration(engine(), sprite_elements, sprite, image_index, x, y);
}

// The moving platform's timetable: waits 5 frames, then starts its pattern and
// reverses every 60 frames, 2 pixels a frame.
void PlatformOnewayMobile::on_create() {
    move = engine().random().irandom_range(1, 2);
    // This override does not run the base on_create, so it must choose the decoration itself;
    // otherwise the table would stay empty.
    choose_decoration();
    timer[11] = 5;
}

// Timers 0 and 1 re-arm each other, as do 2 and 3, so the two patterns never mix. A leg covers 2 *
// 60 = 120 pixels, and the next one leads back to where it began.
void PlatformOnewayMobile::on_timer(int n) {
    constexpr double leg_speed = 2;
    constexpr int leg_frames = 60;
    constexpr double left = 180, right = 0;
    switch (n) {
        case 11:
            if (move == 1) timer[0] = 1;
            if (move == 2) timer[2] = 1;
            break;
        case 0:
            set_motion(left, leg_speed);
            timer[1] = leg_frames;
            break;
        case 1:
            set_motion(right, leg_speed);
            timer[0] = leg_frames;
            break;
        case 2:
            set_motion(right, leg_speed);
            timer[3] = leg_frames;
            break;
        case 3:
            set_motion(left, leg_speed);
            timer[2] = leg_frames;
            break;
        default: break;
    }
}

}  // namespace qv
