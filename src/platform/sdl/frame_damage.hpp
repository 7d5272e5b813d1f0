#pragma once
// Which part of the view a frame changes. Most screens stand still for most
// of their frames (a shop's list at rest, the leaderboard, the name entry
// waiting for a key), yet a software renderer would blend every one of their
// pixels again each frame. The canvas keeps what the last frame drew in the
// target, so a frame needs drawing only where its blits differ from the last
// frame's: there every blit that reaches it is drawn again, in order, clipped
// to it, and the pixels come out as a whole redraw would make them.
#include <vector>

#include <SDL.h>

namespace qv {

// One blit as compared between frames: what is drawn where, and how.
struct DrawnBlit {
    SDL_Rect source{};  // the atlas's rectangle, or the picture's own
    int picture = 0;    // 0: the atlas
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint centre{};
    int flip = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool opaque_copy = false;
    // The view pixels it may change; clipped to a part of them, a blit that
    // is turned, flipped or scaled by SDL may sample its picture differently,
    // so such a blit is always drawn whole.
    SDL_Rect reach{};
    bool clips_exactly = true;
    // When it changes fewer pixels than its reach, the ones it does change: a
    // mostly clear picture's ink boxes, placed in the view. Follows from the
    // rest, so it is not compared.
    std::vector<SDL_Rect> paints;

    bool operator==(const DrawnBlit& o) const;
};

// The pixels a blit may change: its destination, or the box around it once
// turned about its centre, with a margin for SDL's rounding.
SDL_Rect blit_reach(const SDL_FRect& dst, double angle, const SDL_FPoint& centre);

// The parts of `view` that `now` draws differently from `last`, none when the
// two frames draw the same: the pixels of every blit that the two frames do
// not both draw in the same order, and nothing else. A sprite that comes into
// the view leaves the blits after it as they were. The parts never overlap,
// since each is drawn from the frame's first blit up: a climbing run moves
// every platform and its drifting sprinkles a little, and the box around
// them all would be most of the view. A blit that must be drawn whole gets a
// part that holds all of it. Past many dozens of parts, they are drawn as the
// one box around them all.
std::vector<SDL_Rect> changed_areas(const std::vector<DrawnBlit>& last, const std::vector<DrawnBlit>& now,
                                    const SDL_Rect& view);

}  // namespace qv
