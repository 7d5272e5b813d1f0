#pragma once
// The rules a room's spawner positions must keep, checked before the room is
// written: the climb can start from the floor and go on from every point, and
// no two points crowd each other.
#include <cmath>
#include <string>
#include <vector>

#include "jump_reach.hpp"
#include "spawn_layout.hpp"

namespace layout {

struct LayoutReport {
    std::vector<std::string> faults;
    double least_slack = 1e9;  // the tightest step the climb relies on
    int platform_spawners = 0, coin_spawners = 0, stepping_stones = 0;
    double widest_step = 0;  // the longest vertical step to the best next point
};

constexpr double crowd_height = 60, crowd_width = 110;  // closer than both, two points overlap
constexpr double lowest_spawner = 10000;                // at or above this height a spawner creates nothing

inline std::string where(const SpawnPoint& p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

inline LayoutReport check_layout(const Layout& points, const ClimbSpan& span) {
    LayoutReport r;
    if (points.empty()) {
        r.faults.push_back("no spawner at all");
        return r;
    }
    size_t highest = 0;
    bool start_reaches = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const SpawnPoint& p = points[i];
        bool stone = p.kind == SpawnerKind::stone;
        (stone ? r.stepping_stones : p.kind == SpawnerKind::platform ? r.platform_spawners : r.coin_spawners)++;
        if (p.y < points[highest].y) highest = i;
        if (stone ? p.x < edge_left || p.x > edge_right : p.x < field_left || p.x > field_right)
            r.faults.push_back("off the field at " + where(p));
        if (p.y <= lowest_spawner || p.y >= span.floor_top) r.faults.push_back("outside the climb at " + where(p));
        // The start floor spans the screen: any point a step above it can be reached.
        if (span.floor_top - p.y <= highest_step) start_reaches = true;
        for (size_t j = i + 1; j < points.size(); ++j)
            if (std::fabs(points[j].y - p.y) < crowd_height && std::fabs(points[j].x - p.x) < crowd_width)
                r.faults.push_back("crowded points at " + where(p) + " and " + where(points[j]));
    }
    if (!start_reaches) r.faults.push_back("nothing within a bounce of the start floor");
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == highest) continue;
        const SpawnPoint& p = points[i];
        double best = -1, best_dy = 0;
        for (const SpawnPoint& q : points) {
            if (q.y >= p.y) continue;
            double s = q.kind == SpawnerKind::stone ? stone_slack(p.x, p.y, q.x, q.y) : sure_slack(p.x, p.y, q.x, q.y);
            if (s > best) {
                best = s;
                best_dy = p.y - q.y;
            }
        }
        if (best < 0) r.faults.push_back("the climb cannot go on from " + where(p));
        r.least_slack = std::min(r.least_slack, best);
        r.widest_step = std::max(r.widest_step, best_dy);
    }
    return r;
}

}  // namespace layout
