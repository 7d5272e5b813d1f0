/*
 * Gives a one-way platform a single use: the fruit arms it by being well above, and its next touch
 * swaps the platform for a falling piece. Creation loads the decorations of all five skins, so
 * drawing can follow the skin shown at that moment.
 */
#include "play/platform_destroyed.hpp"

#include "core/skins.hpp"
#include "play/cull.hpp"

namespace qv {

namespace {
constexpr double arm_height = 65;  // the fruit must have been this far above to arm it
constexpr double break_lift = 3;   // matches the fruit's early bounce
}  // namespace

void PlatformOnewayDestroyed::on_create() {
    // One index serves all five tables, so the decoration keeps its slot when the shown skin
    // changes.
    sprite = engine().random().random(3);
    sprite_elements = decoration_table(sprites(), 1);
    sprite_elements2 = decoration_table(sprites(), 2);
    sprite_elements3 = decoration_table(sprites(), 3);
    sprite_elements4 = decoration_table(sprites(), 4);
    sprite_elements5 = decoration_table(sprites(), 5);
    can_jump = 0;
}

const std::vector<SpriteId>* PlatformOnewayDestroyed::table_of_skin(double skin) const {
    const std::array<const std::vector<SpriteId>*, skin_count> tables{
        &sprite_elements, &sprite_elements2, &sprite_elements3, &sprite_elements4, &sprite_elements5};
    // The skin check guards the index: skin 1 reads entry 0, and an unknown skin gives null
    // instead of reading outside the array.
    return art_of_skin(skin) ? tables[static_cast<size_t>(skin) - 1] : nullptr;
}

void PlatformOnewayDestroyed::on_step() {
    if (below_cull_line(*this, ids())) {
        engine().destroy(*this);
        return;
    }
    Instance* fruit = find(ids().o_char);
    if (!fruit) return;
    // A platform at y 500 arms once the fruit's y is under 435.
    if (y > fruit->y + arm_height) can_jump = 1;
    if (can_jump != 1 || !engine().meeting(*this, x, y - break_lift, ids().o_char)) return;
    const SkinArt* art = art_of_skin(globals().game_worlds_skin);
    if (!art) return;  // outside the five skins a breaking platform holds
    engine().create(art->falling_piece_type, x, y);
    engine().destroy(*this);
}

void PlatformOnewayDestroyed::on_draw() {
    const SkinSprites* art = sprites().skin(skin_shown());
    if (!art) return;
    engine().draw_sprite(art->breaking_platform, image_index, x, y);
    draw_decoration(engine(), *table_of_skin(skin_shown()), sprite, image_index, x, y);
}

}  // namespace qv
