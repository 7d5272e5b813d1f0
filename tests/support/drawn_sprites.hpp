#pragma once
// Which sprites the last frame drew, read back from a test world's recording
// canvas (any world with engine() and canvas).
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace qv::test {

// The image of `sprite` that a blit shows (whole or a part of it), or -1.
template <class World>
int image_of_blit(World& w, const Blit& b, const std::string& sprite) {
    const Sprite& s = w.engine().sprites().get(w.engine().sprite(sprite));
    if (b.picture != s.picture) return -1;
    for (size_t k = 0; k < s.frames.size(); ++k) {
        const RectI& f = s.frames[k];
        if (b.src.x >= f.x && b.src.x < f.x + f.w && b.src.y >= f.y && b.src.y < f.y + f.h) return static_cast<int>(k);
    }
    return -1;
}

// The blits of the last frame that showed `sprite`, in drawing order.
template <class World>
std::vector<Blit> blits_of(World& w, const std::string& sprite) {
    std::vector<Blit> out;
    for (const Blit& b : w.canvas.blits())
        if (image_of_blit(w, b, sprite) >= 0) out.push_back(b);
    return out;
}

}  // namespace qv::test
