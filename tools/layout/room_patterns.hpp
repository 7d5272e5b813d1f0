#pragma once
// The four climbs, one character each. Every pattern builds its points so that
// each one has a higher point within a sure step (jump_reach.hpp); the layout
// check confirms it before a room is written.
#include <algorithm>
#include <cmath>

#include "jump_reach.hpp"
#include "layout_random.hpp"
#include "spawn_layout.hpp"

namespace layout {

namespace detail {

inline double on_field(double x) { return std::clamp(std::round(x), field_left, field_right); }

// Pulls x toward `from` until the step from `from` to (x, y) is sure.
inline double sure_x(const SpawnPoint& from, double x, double y) {
    while (sure_slack(from.x, from.y, x, y) < 0 && x != from.x) x += x < from.x ? 1 : -1;
    return x;
}

inline SpawnerKind every_third_coins(int n) { return n % 3 == 2 ? SpawnerKind::coins : SpawnerKind::platform; }

}  // namespace detail

// A steady zigzag: one point a step, swinging from side to side of a centre
// that drifts slowly across the screen.
inline Layout zigzag(LayoutRandom& rnd, const ClimbSpan& span) {
    Layout out;
    double phase = rnd.uniform(0, 6.28);
    double side = rnd.chance(0.5) ? 1 : -1;
    for (double y = std::round(span.floor_top - rnd.uniform(130, 160)); y >= span.top;
         y -= std::round(rnd.uniform(125, 158))) {
        double centre = 240 + 110 * std::sin(phase + y / 2700);
        double x = detail::on_field(centre + side * rnd.uniform(46, 58));
        if (!out.empty()) x = detail::sure_x(out.back(), x, y);
        out.push_back({detail::every_third_coins(static_cast<int>(out.size())), x, y});
        side = -side;
    }
    return out;
}

// Wide spacing with clusters: groups of two or three points side by side,
// each group a long step above the last; from every point of a group some
// point of the next is a sure step.
inline Layout clusters(LayoutRandom& rnd, const ClimbSpan& span) {
    Layout out;
    Layout group;
    double centre = 240;
    for (double y = std::round(span.floor_top - rnd.uniform(150, 180)); y >= span.top + 12;
         y -= std::round(rnd.uniform(200, 222))) {
        Layout next;
        for (int attempt = 0; attempt < 200; ++attempt) {
            int size = rnd.chance(0.35) ? 3 : 2;
            double spacing = rnd.uniform(112, 124);
            double half_span = spacing * (size - 1) / 2;
            double shift = group.empty() ? 0 : rnd.uniform(-80, 80) * (1 - attempt / 200.0);
            double c = std::clamp(centre + shift, field_left + half_span, field_right - half_span);
            int coin_member = rnd.whole(0, size - 1);
            next.clear();
            for (int m = 0; m < size; ++m) {
                SpawnerKind kind = m == coin_member && rnd.chance(0.6) ? SpawnerKind::coins : SpawnerKind::platform;
                next.push_back(
                    {kind, detail::on_field(c - half_span + m * spacing), std::round(y + rnd.uniform(-10, 10))});
            }
            bool all_go_on = std::all_of(group.begin(), group.end(), [&](const SpawnPoint& p) {
                return std::any_of(next.begin(), next.end(),
                                   [&](const SpawnPoint& q) { return sure_slack(p.x, p.y, q.x, q.y) >= 0; });
            });
            if (all_go_on) {
                centre = c;
                break;
            }
        }
        group = next;
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

// Tight ladders up one side of the screen, each left by a long jump across
// the wrap to a stepping stone (a common platform placed by the layout) at the far edge of the other
// side, where the next ladder starts. The ladder's top point and the one below
// it both reach the stone, so a missed jump can be tried again.
inline Layout ladders(LayoutRandom& rnd, const ClimbSpan& span) {
    Layout out;
    bool left = rnd.chance(0.5);
    auto rail = [&] { return left ? 100.0 : 380.0; };
    double y = std::round(span.floor_top - rnd.uniform(120, 150));
    while (y >= span.top) {
        int rungs = rnd.whole(5, 9);
        for (int r = 0; r < rungs && y >= span.top; ++r) {
            double x = detail::on_field(rail() + rnd.uniform(-12, 12));
            if (!out.empty()) x = detail::sure_x(out.back(), x, y);
            out.push_back({detail::every_third_coins(r), x, y});
            y -= std::round(rnd.uniform(92, 108));
        }
        if (y < span.top) break;
        // The jump across the wrap: a little above the ladder's top, at the far edge.
        const SpawnPoint& top = out.back();
        left = !left;
        y = std::round(top.y - rnd.uniform(20, 40));
        out.push_back({SpawnerKind::stone, left ? edge_left : edge_right, y});
        y -= std::round(rnd.uniform(92, 108));
    }
    return out;
}

// Two columns side by side, the points alternating between them; each column
// alone is a long but sure climb. Every so often the pair moves over.
inline Layout columns(LayoutRandom& rnd, const ClimbSpan& span) {
    Layout out;
    double gap = 126;
    double a = std::round(rnd.uniform(field_left + 40, field_right - gap - 40));
    int until_move = rnd.whole(8, 12);
    int n = 0;
    for (double y = std::round(span.floor_top - rnd.uniform(120, 150)); y >= span.top;
         y -= std::round(rnd.uniform(98, 110)), ++n) {
        if (--until_move == 0) {
            a = std::clamp(std::round(a + rnd.uniform(-60, 60)), field_left + 20, field_right - gap - 20);
            until_move = rnd.whole(8, 12);
        }
        bool column_b = n % 2 == 1;
        double x = detail::on_field((column_b ? a + gap : a) + rnd.uniform(-5, 5));
        if (!out.empty()) x = detail::sure_x(out.back(), x, y);
        SpawnerKind kind = column_b && n % 4 == 3 ? SpawnerKind::coins : SpawnerKind::platform;
        out.push_back({kind, x, y});
    }
    return out;
}

}  // namespace layout
