#pragma once
// What the spawners create: the altitude bands and, per spawner type, the
// eleven equally likely outcomes of each band. No enemies low down; more and
// faster enemies and richer jewels higher up; nothing in the room's top 10000 pixels.
#include <array>
#include <utility>

#include "core/type_ids.hpp"

namespace qv {

constexpr int band_count = 4;
constexpr int outcome_count = 11;
constexpr double enemy_lift = 300;  // an enemy "above" stands this much higher than its spawner

// One outcome: a thing at the spawner's position and, for some, an enemy above it.
struct Outcome {
    TypeId TypeIds::*here;
    TypeId TypeIds::*enemy_above = nullptr;
};

// Rows are the outcomes 1 to 11, columns the bands 1 to 4.
using OutcomeTable = std::array<std::array<Outcome, band_count>, outcome_count>;

namespace spawn {
constexpr auto common = &TypeIds::o_platform_oneway;
constexpr auto moving = &TypeIds::o_platform_oneway_mobile;
constexpr auto breaking = &TypeIds::o_platform_oneway_destroyed;
constexpr auto coin = &TypeIds::obj_coin;
constexpr auto yellow = &TypeIds::obj_yellow_jewel;
constexpr auto red = &TypeIds::obj_red_jewel;
constexpr auto blue = &TypeIds::obj_blue_jewel;
constexpr auto enemy = &TypeIds::obj_enemy;
constexpr auto enemy_2 = &TypeIds::obj_enemy_2;
}  // namespace spawn

// obj_platform_random.
inline constexpr OutcomeTable platform_outcomes = [] {
    using namespace spawn;
    return OutcomeTable{{
        //  band 1          band 2                band 3                band 4
        {{{common}, {common}, {common}, {coin}}},
        {{{common}, {coin}, {coin}, {coin}}},
        {{{breaking}, {common}, {common}, {breaking}}},
        {{{common}, {breaking}, {breaking, enemy}, {common, enemy_2}}},
        {{{moving}, {moving}, {moving}, {moving}}},
        {{{common}, {coin}, {coin, enemy}, {coin, enemy}}},
        {{{moving}, {moving}, {moving}, {moving}}},
        {{{moving}, {moving}, {moving}, {moving}}},
        {{{coin}, {coin}, {coin}, {coin}}},
        {{{moving}, {moving, enemy}, {moving}, {moving, enemy_2}}},
        {{{coin}, {coin}, {coin, enemy}, {coin, enemy_2}}},
    }};
}();

// obj_coins_random.
inline constexpr OutcomeTable coin_outcomes = [] {
    using namespace spawn;
    return OutcomeTable{{
        //  band 1          band 2              band 3              band 4
        {{{coin}, {coin}, {coin}, {coin}}},
        {{{coin}, {coin}, {coin}, {coin}}},
        {{{coin}, {coin}, {coin}, {coin}}},
        {{{coin}, {coin}, {coin, enemy}, {coin, enemy_2}}},
        {{{yellow}, {red}, {red}, {red}}},
        {{{common}, {common}, {common}, {common}}},
        {{{moving}, {moving}, {moving}, {moving}}},
        {{{coin}, {coin}, {red}, {red}}},
        {{{yellow}, {red}, {yellow}, {red}}},
        {{{common}, {yellow}, {red, enemy}, {blue, enemy_2}}},
        {{{yellow}, {coin}, {yellow}, {blue}}},
    }};
}();

constexpr const Outcome& outcome_of(const OutcomeTable& table, int band, int outcome) {
    return table[static_cast<size_t>(outcome - 1)][static_cast<size_t>(band - 1)];
}

// The band of a spawner at height y: four tests in this order, each later one
// that holds overriding the earlier; 0 (nothing created) when none holds.
constexpr int altitude_band(double y) {
    constexpr std::array<std::pair<double, int>, band_count> tests{{{10000, 4}, {20000, 3}, {30000, 2}, {40000, 1}}};
    int band = 0;
    for (auto [above, b] : tests)
        if (y > above) band = b;
    return band;
}

}  // namespace qv
