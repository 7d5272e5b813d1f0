/*
 * Runs an enemy from creation to destruction. Creation picks a random pattern and look and arms
 * timer 11, which starts one of two pairs of timers; the timers of a pair re-arm each other and so
 * keep turning the enemy around. Drawing relies on the facing those timers set. An enemy goes
 * either by dropping below the cull line or by meeting a booster effect.
 */
#include "play/enemies.hpp"

#include <algorithm>
#include <cmath>

#include "play/cull.hpp"

namespace qv {

namespace {

constexpr int patrol_leg = 100;  // frames
constexpr double facing_right = 1, facing_left = 2;
constexpr double alert_height = 300, alert_reach = 1500;
constexpr double alert_below_view_top = 50;

// What a booster effect leaves when it destroys an enemy, besides the 5000
// pop-up and the shatter.
struct BoosterKill {
    TypeId TypeIds::*effect;
    int explosions;
};
constexpr std::array<BoosterKill, 3> booster_kills{{
    {&TypeIds::obj_power_shield_effect, 2},
    {&TypeIds::obj_jet_pack_boost_effect, 1},
    {&TypeIds::obj_boost_effect, 0},
}};

// Distance between two boxes; 0 when they overlap.
double box_distance(const Box& a, const Box& b) {
    // At most one difference per axis is positive: spans 0 to 10 and 25 to 40 give 25 - 10 = 15.
    // Overlapping spans give none, so 0.0 wins.
    double dx = std::max({0.0, a.left - b.right, b.left - a.right});
    double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

void Enemy::on_create() {
    Engine& e = engine();
    move = e.random().irandom_range(1, 2);
    skin = e.random().irandom_range(1, 2);
    for (size_t k = 0; k < left.size(); ++k) {
        left[k] = e.sprite(enemy_left_pictures[k]);
        right[k] = e.sprite(enemy_right_pictures[k]);
    }
    image_speed = 0.3;
    timer[11] = 5;
}

// Pattern 1 runs legs 0, 1, 0, 1...; pattern 2 runs 2, 3, 2, 3...
void Enemy::on_timer(int n) {
    switch (n) {
        case 11:
            if (move == 1) timer[0] = 1;
            if (move == 2) timer[2] = 1;
            break;
        case 0: set_off(facing_left, 180, 1); break;
        case 1: set_off(facing_right, 0, 0); break;
        case 2: set_off(facing_right, 0, 3); break;
        case 3: set_off(facing_left, 180, 2); break;
        default: break;
    }
}

// Sets facing and motion together so the drawn look matches the travel. At speed 2 a leg covers
// 200 pixels before the partner timer reverses it.
void Enemy::set_off(double facing, double direction, int next_timer) {
    lados_orientacion = facing;
    set_motion(direction, kind_->speed);
    timer[next_timer] = patrol_leg;
}

void Enemy::on_step() {
    if (below_cull_line(*this, ids())) engine().destroy(*this);
}

void Enemy::on_collision(Instance& other) {
    Engine& e = engine();
    // The first matching row ends the search, so one contact pays one pop-up; touching anything
    // else leaves the enemy unharmed.
    for (const BoosterKill& kill : booster_kills) {
        if (!e.types().is_a(other.type, ids().*kill.effect)) continue;
        for (int i = 0; i < kill.explosions; ++i) e.create(ids().obj_enemy_explosion, x, y);
        e.create(ids().obj_5000_point_extra, x, y);
        e.create(ids().obj_enemy_desrtuction, x, y);
        e.destroy(*this);
        return;
    }
}

bool Enemy::alerting() const {
    const Instance* fruit = find(ids().o_char);
    // y grows downward: with the fruit at 1000, only an enemy whose y is under 700 can alert.
    if (!fruit || !(y < fruit->y - alert_height)) return false;
    const Engine& e = engine();
    return box_distance(e.box(*this), e.box(*fruit)) <= alert_reach;
}

void Enemy::on_draw() {
    Engine& e = engine();
    if (skin == 1 || skin == 2) {
        auto look = static_cast<size_t>(skin) - 1;
        if (lados_orientacion == facing_left) e.draw_sprite(left[look], image_index, x, y);
        if (lados_orientacion == facing_right) e.draw_sprite(right[look], image_index, x, y);
    }
    // The marker follows the enemy sideways but takes its height from the view, so it shows while
    // the enemy itself is still above the screen.
    if (alerting()) e.draw_sprite(sprites().spr_enemy_alert, image_index, x, e.view().y + alert_below_view_top);
}

}  // namespace qv
