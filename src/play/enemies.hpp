#pragma once
// The enemies: patrol left and right on a fixed timetable, warn the player
// with an alert marker at the top of the screen while far above the fruit,
// and are destroyed, for 5000 points, by any booster effect that touches them.
// The two enemy types differ only in their patrol speed.
#include <array>

#include "core/game_object.hpp"

namespace qv {

struct EnemyKind {
    const char* type;
    const char* sprite;  // also the collision area, whatever look is drawn
    double speed;        // pixels per frame; a patrol leg lasts 100 frames
};

inline constexpr std::array<EnemyKind, 2> enemy_kinds{{
    {"obj_enemy", "spr_enemy", 2},
    {"obj_enemy_2", "spr_enemy_2", 3},
}};

// The two looks, by skin 1 and 2, facing each way.
inline constexpr std::array<const char*, 2> enemy_left_pictures{"spr_enemy_left_1", "spr_enemy_left_2"};
inline constexpr std::array<const char*, 2> enemy_right_pictures{"spr_enemy_right_1", "spr_enemy_right_2"};

class Enemy : public GameObject {
public:
    explicit Enemy(const EnemyKind& kind) : kind_(&kind) {}

    double move = 1;               // 1 sets off to the left, 2 to the right
    double skin = 1;               // which look is drawn
    double lados_orientacion = 0;  // 0 not yet moving (not drawn), 1 facing right, 2 facing left
    std::array<SpriteId, 2> left{no_sprite, no_sprite};
    std::array<SpriteId, 2> right{no_sprite, no_sprite};
    QV_FIELDS(move, skin, lados_orientacion)

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Instance& other) override;
    void on_draw() override;

    // True while the alert marker is shown: the enemy is more than 300 pixels
    // above the fruit and its box within 1500 pixels of the fruit's.
    bool alerting() const;

private:
    void set_off(double facing, double direction, int next_timer);
    const EnemyKind* kind_;
};

}  // namespace qv
