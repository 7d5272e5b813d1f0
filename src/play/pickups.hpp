#pragma once
// The coin and the three jewels. A pickup is collected by the fruit or by a
// boost or jetpack effect riding on it: it pays coins into the run and the
// purse, pays score through its pop-up and leaves a sparkle; touched by the
// fruit itself it also throws the fruit up, and a jewel starts a boost.
#include <array>
#include <optional>

#include "core/game_object.hpp"

namespace qv {

struct PickupKind {
    const char* type;
    const char* sprite;
    double coins;                       // paid into the run's coins and the purse
    TypeId TypeIds::*popup;             // the score pop-up it leaves
    std::optional<double> lift;         // the fruit's new vspd; none: the fruit's own bounce
    bool starts_boost;                  // touched by the fruit, it starts a boost effect
    std::optional<double> image_speed;  // none: the runtime's default
    bool sparkle_overlay;               // glitters with the sparkle picture over itself
};

inline constexpr std::array<PickupKind, 4> pickup_kinds{{
    {"obj_coin", "spr_coin_normal", 1, &TypeIds::obj_10_point_extra, std::nullopt, false, std::nullopt, false},
    {"obj_yellow_jewel", "spr_yellow_jewel", 10, &TypeIds::obj_500_point_extra, -50, true, 0.3, false},
    {"obj_red_jewel", "spr_red_jewel", 25, &TypeIds::obj_2500_point_extra, -70, true, 0.3, true},
    {"obj_blue_jewel", "spr_blue_jewel", 50, &TypeIds::obj_5000_point_extra, -70, true, 0.3, true},
}};

class Pickup : public GameObject {
public:
    explicit Pickup(const PickupKind& kind) : kind_(&kind) {}

    void on_create() override;
    void on_step() override;
    void on_collision(Instance& other) override;
    void on_draw() override;

private:
    const PickupKind* kind_;
};

}  // namespace qv
