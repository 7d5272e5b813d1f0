#pragma once
// The breaking platform: holds for one landing once armed, then crumbles into
// its skin's falling piece.
#include <array>
#include <vector>

#include "play/platform_oneway.hpp"

namespace qv {

class PlatformOnewayDestroyed : public PlatformOneway {
public:
    double can_jump = 0;  // 1 once the fruit has been well above; never cleared
    // The decoration tables of skins 1 to 5 (sprite_elements is skin 1's).
    std::vector<SpriteId> sprite_elements2, sprite_elements3, sprite_elements4, sprite_elements5;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void list_fields(FieldVisitor& v) override {
        PlatformOneway::list_fields(v);
        v.field("can_jump", can_jump);
    }

private:
    const std::vector<SpriteId>* table_of_skin(double skin) const;
};

}  // namespace qv
