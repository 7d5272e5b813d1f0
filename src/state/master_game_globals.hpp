#pragma once
// The global controller: sets GameGlobals up once per launch, survives every
// room change, and keeps derived values consistent every frame.
#include <array>
#include <string>

#include "core/game_object.hpp"

namespace qv {

class MasterGameGlobals : public GameObject {
public:
    std::string player_name;           // the saved name, shown and sent with a score
    std::array<std::string, 8> fruit;  // fruit short names, indices 1 to 7

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_key_press(int key) override;
    void list_fields(FieldVisitor& v) override { v.field("player_name", player_name); }

private:
    void make_fonts();
};

// The room the controller is created in; its timer leaves it for the next room.
inline constexpr const char* loading_room = "loading_screen";

}  // namespace qv
