/*
 * Removes plain platforms and start floors below the cull line, and draws the start floor only
 * when the shown skin has art.
 */
#include "play/platform_plain.hpp"

#include "play/cull.hpp"

namespace qv {

void PlatformPlain::on_step() {
    if (below_cull_line(*this, ids())) engine().destroy(*this);
}

void StartFloor::on_step() {
    if (below_cull_line(*this, ids())) engine().destroy(*this);
}

void StartFloor::on_draw() {
    if (const SkinSprites* art = sprites().skin(skin_shown()))
        engine().draw_sprite(art->start_floor, image_index, x, y);
}

}  // namespace qv
