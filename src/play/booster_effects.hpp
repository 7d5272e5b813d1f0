#pragma once
// The booster effects that ride on the fruit and destroy the enemies they
// touch. The boost effect (started by a jewel) and the jetpack effect (started
// by the jetpack button) differ only in sound, picture and how long they ride;
// when their time is up they throw the fruit up once more. The shield effect
// counts down from 5 beside the fruit instead.
#include <array>

#include "core/game_object.hpp"

namespace qv {

struct RidingBoostKind {
    const char* type;
    const char* sprite;
    const char* sound;
    int frames;  // until it throws the fruit up and removes itself
};

inline constexpr std::array<RidingBoostKind, 2> riding_boost_kinds{{
    {"obj_boost_effect", "spr_boost_effect", "sound_slap_enemy", 30},
    {"obj_jet_pack_boost_effect", "spr_jet_pack_boost_effect", "sound_rocket_effect", 60},
}};

class RidingBoost : public GameObject {
public:
    explicit RidingBoost(const RidingBoostKind& kind) : kind_(&kind) {}

    void on_create() override;
    // Follows the fruit; while the fruit is frozen by the pause it keeps its last position.
    void on_step() override;
    void on_timer(int n) override;

private:
    const RidingBoostKind* kind_;
};

class ShieldEffect : public GameObject {
public:
    double time_count = 5;  // the number shown beside the fruit
    double count = 60;      // steps left before time_count drops
    QV_FIELDS(time_count, count)

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace qv
