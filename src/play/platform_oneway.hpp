#pragma once
// The common platform, and the moving platform that shares its drawing: the
// fruit rises through them from below and bounces off them from above.
#include <vector>

#include "core/game_object.hpp"

namespace qv {

class PlatformOneway : public GameObject {
public:
    double sprite = 0;                      // decoration index: a real in [0, 3), its integer part picks the entry
    std::vector<SpriteId> sprite_elements;  // the decoration table of the skin at creation

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void list_fields(FieldVisitor& v) override { v.field("sprite", sprite); }

protected:
    void choose_decoration();
};

// The decoration table of a skin: the common decoration, then the skin's two.
// Empty for a skin outside 1 to 5.
std::vector<SpriteId> decoration_table(const SpriteIds& sprites, double skin);
// Draws entry `index` of a decoration table at (x, y - 20), if there is one.
void draw_decoration(Engine& e, const std::vector<SpriteId>& table, double index, double image, double x, double y);

class PlatformOnewayMobile : public PlatformOneway {
public:
    double move = 1;  // 1 starts with a leg to the left, 2 to the right
    void on_create() override;
    void on_timer(int n) override;
    void list_fields(FieldVisitor& v) override {
        PlatformOneway::list_fields(v);
        v.field("move", move);
    }
};

}  // namespace qv
