#pragma once
// How far the fruit gets from one bounce, and the rule that keeps a climb
// going: from every spawner position the fruit must be able to reach a higher
// one, whatever the spawners there turn out to be.
#include <algorithm>
#include <cmath>

namespace layout {

// The fruit's figures, as the game plays them.
constexpr double bounce_speed = 30;  // upward speed right after a bounce
constexpr double gravity = 1.6;      // added to the speed every frame
constexpr double side_speed = 6;     // pixels per frame while an arrow is held
constexpr double fruit_half_width = 22;
// Moving right the fruit reappears at -38 once past 520: the play field is a
// circle of 559 to 564 pixels depending on the step; the longer one is the safe one.
constexpr double wrap_circle = 564;

// What a spawner can put at its position.
constexpr double platform_half_width = 48;
constexpr double coin_half_width = 14;
constexpr double moving_shuttle = 120;  // a moving platform strays this far from its spawn x

// Spawner x: a moving platform shuttling from there keeps part of itself on
// screen. One that strays wholly off screen sideways is put to sleep with
// everything else outside the view and never comes back.
constexpr double field_left = 76, field_right = 404;
// A stepping stone never moves: it may stand at the very edge.
constexpr double edge_left = 40, edge_right = 440;

constexpr double highest_step = 250;  // of the 296.4 a bounce lifts the fruit
constexpr double aim_margin = 20;     // horizontal slack left to the player

// Frames from a bounce until the fruit, coming down again, passes the height
// dy above the bounce: by then it must be over what stands there. 0 when the
// bounce never lifts it that high.
inline int frames_to_come_down_past(double dy) {
    double h = 0, v = bounce_speed;
    double apex = 0;
    for (int k = 1; k < 200; ++k) {
        h += v;
        apex = std::max(apex, h);
        if (v < 0 && h < dy) return apex >= dy ? k : 0;
        v -= gravity;
    }
    return 0;
}

inline double circle_distance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, wrap_circle - d);
}

// How far sideways the fruit can travel between a bounce and coming down past dy.
inline double side_travel(double dy) { return side_speed * frames_to_come_down_past(dy); }

// The slack, in pixels, of a step from (x1, y1) to the higher (x2, y2) in the
// worst case: the thing up there is a moving platform that has strayed its whole
// shuttle away. Negative: the step can fail.
inline double sure_slack(double x1, double y1, double x2, double y2) {
    double dy = y1 - y2;
    if (dy < 0 || dy > highest_step) return -1;
    return side_travel(dy) + fruit_half_width + platform_half_width - moving_shuttle - aim_margin -
           circle_distance(x1, x2);
}

// The slack of a step up to a stepping stone, which stands still.
inline double stone_slack(double x1, double y1, double x2, double y2) {
    double dy = y1 - y2;
    if (dy < 0 || dy > highest_step) return -1;
    return side_travel(dy) + fruit_half_width + platform_half_width - aim_margin - circle_distance(x1, x2);
}

}  // namespace layout
