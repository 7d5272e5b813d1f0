#pragma once
// Where a recorded blit puts ink on the screen: the built sprite atlas's
// pixels under the blit's source rectangle, mapped to the view. For tests that
// judge what a frame shows (a label centred in its key, text inside its field)
// by the picture's ink rather than by its rectangle.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace qv::test {

struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;  // view pixels; right and bottom exclusive
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
    void add(const InkBox& o) {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

class AtlasPixels {
public:
    // The atlas the game's built assets draw from, read once.
    static const AtlasPixels& built() {
        static const AtlasPixels atlas(std::string(QUORVEX_ASSET_DIR) + "/atlas.png");
        return atlas;
    }
    int width() const { return w_; }
    std::uint8_t alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
        return alpha_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }
    // The screen box of the blit's pixels with at least `min_alpha`; empty for
    // a blit of a run-time picture or one without such ink. The blit must not
    // be turned (every blit these tests read is upright).
    std::optional<InkBox> ink(const Blit& b, int min_alpha = 1) const {
        if (b.picture != 0 || b.src.w <= 0 || b.src.h <= 0) return std::nullopt;
        int l = b.src.w, t = b.src.h, r = -1, btm = -1;
        for (int y = 0; y < b.src.h; ++y)
            for (int x = 0; x < b.src.w; ++x)
                if (alpha(b.src.x + x, b.src.y + y) >= min_alpha) {
                    l = std::min(l, x);
                    r = std::max(r, x);
                    t = std::min(t, y);
                    btm = std::max(btm, y);
                }
        if (r < 0) return std::nullopt;
        const double sx = b.dst_w / b.src.w, sy = b.dst_h / b.src.h;
        double x0 = b.flip_x ? b.src.w - (r + 1) : l, x1 = b.flip_x ? b.src.w - l : r + 1;
        double y0 = b.flip_y ? b.src.h - (btm + 1) : t, y1 = b.flip_y ? b.src.h - t : btm + 1;
        return InkBox{b.dst_x + x0 * sx, b.dst_y + y0 * sy, b.dst_x + x1 * sx, b.dst_y + y1 * sy};
    }
    // Calls f(x, y, alpha) with the view position of the middle of every pixel
    // of the blit with at least `min_alpha`, for tests that judge ink against
    // a shape other than a box (a bubble). Upright blits only, as above.
    template <class F>
    void each_inked(const Blit& b, int min_alpha, F f) const {
        if (b.picture != 0 || b.src.w <= 0 || b.src.h <= 0) return;
        const double sx = b.dst_w / b.src.w, sy = b.dst_h / b.src.h;
        for (int y = 0; y < b.src.h; ++y)
            for (int x = 0; x < b.src.w; ++x) {
                std::uint8_t a = alpha(b.src.x + x, b.src.y + y);
                if (a < min_alpha) continue;
                double px = b.flip_x ? b.src.w - x - 0.5 : x + 0.5, py = b.flip_y ? b.src.h - y - 0.5 : y + 0.5;
                f(b.dst_x + px * sx, b.dst_y + py * sy, a);
            }
    }
    // The colour of an atlas pixel, packed 0xRRGGBBAA; 0 outside the atlas.
    std::uint32_t rgba(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
        return rgba_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }
    // The ink box of several blits together (a text's glyphs); empty when none has ink.
    std::optional<InkBox> ink(const std::vector<Blit>& blits, int min_alpha = 1) const {
        std::optional<InkBox> all;
        for (const Blit& b : blits)
            if (auto box = ink(b, min_alpha)) {
                if (all)
                    all->add(*box);
                else
                    all = box;
            }
        return all;
    }

private:
    explicit AtlasPixels(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return;
        w_ = s->w;
        h_ = s->h;
        alpha_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
        rgba_.resize(alpha_.size());
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                size_t at = static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
                alpha_[at] = p[3];
                rgba_[at] = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
            }
        SDL_FreeSurface(s);
    }
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> alpha_;
    std::vector<std::uint32_t> rgba_;
};

}  // namespace qv::test
