#include "frame_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "view_rects.hpp"

namespace qv {
namespace {

SDL_Rect inside(const SDL_Rect& r, const SDL_Rect& view) {
    SDL_Rect out{};
    rects_common(r, view, out);
    return out;
}

// More parts than this are drawn as the one box around them.
constexpr std::size_t most_areas = 96;

// Which of the view's pixels a frame draws again, a bit each, a row of 64-bit
// words after another. Rectangles of damage that overlap or touch are one set
// of pixels here, so nothing is drawn twice and nothing that did not change is
// taken in; the parts come out as the runs of damaged pixels along each row,
// a run joined with the same run on the rows above it.
class DamageBits {
public:
    explicit DamageBits(const SDL_Rect& view)
        : view_(view), words_((view.w + 63) / 64), bits_(static_cast<std::size_t>(words_) * view.h, 0), top_(view.h) {}

    void set(const SDL_Rect& r) {
        const SDL_Rect in = each_row(r, [](std::uint64_t& word, std::uint64_t mask) { word |= mask; });
        if (rect_empty(in)) return;
        top_ = std::min(top_, in.y - view_.y);
        end_ = std::max(end_, in.y - view_.y + in.h);
    }
    void clear(const SDL_Rect& r) {
        each_row(r, [](std::uint64_t& word, std::uint64_t mask) { word &= ~mask; });
    }
    bool any(const SDL_Rect& r) {
        bool found = false;
        each_row(r, [&found](std::uint64_t& word, std::uint64_t mask) { found = found || (word & mask) != 0; });
        return found;
    }

    std::vector<SDL_Rect> rects() const {
        struct Open {
            int x0, x1, y0;  // a run of damage along the rows from y0 on
        };
        std::vector<SDL_Rect> out;
        const auto finish = [&out, this](const Open& o, int y) {
            out.push_back({view_.x + o.x0, view_.y + o.y0, o.x1 - o.x0, y - o.y0});
        };
        std::vector<Open> open, next;  // each in order along the row
        // The rows past the last one set end every run still open.
        for (int y = top_; y <= end_; ++y) {
            // A row like the one above continues every run as it is: most rows are.
            if (y > top_ && y < end_ && same_rows(y - 1, y)) continue;
            next.clear();
            std::size_t o = 0;
            for (int x = y < end_ ? next_with(y, 0, true) : view_.w; x < view_.w;) {
                const int end = next_with(y, x, false);
                // Runs of the row above that end before this one begins are finished.
                for (; o < open.size() && open[o].x0 < x; ++o) finish(open[o], y);
                if (o < open.size() && open[o].x0 == x && open[o].x1 == end)
                    next.push_back(open[o++]);
                else
                    next.push_back({x, end, y});
                x = end < view_.w ? next_with(y, end, true) : view_.w;
            }
            for (; o < open.size(); ++o) finish(open[o], y);
            open.swap(next);
        }
        return out;
    }

private:
    // Calls `apply(word, mask)` for the words of every row that `r` (in the
    // view's coordinates) covers within the view, with the bits it covers;
    // returns that part of `r`, empty when it misses the view.
    template <class Apply>
    SDL_Rect each_row(const SDL_Rect& r, Apply apply) {
        SDL_Rect in{};
        if (!rects_common(r, view_, in)) return in;
        const int x0 = in.x - view_.x, x1 = x0 + in.w, w0 = x0 / 64, w1 = (x1 - 1) / 64;
        const std::uint64_t all = ~std::uint64_t{0};
        std::uint64_t first = all << (x0 % 64), last = all >> (63 - (x1 - 1) % 64);
        if (w0 == w1) first &= last;
        for (int y = in.y - view_.y; y < in.y - view_.y + in.h; ++y) {
            std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * words_;
            apply(row[w0], first);
            if (w0 == w1) continue;
            for (int w = w0 + 1; w < w1; ++w) apply(row[w], all);
            apply(row[w1], last);
        }
        return in;
    }

    bool same_rows(int a, int b) const {
        const std::uint64_t* ra = bits_.data() + static_cast<std::size_t>(a) * words_;
        const std::uint64_t* rb = bits_.data() + static_cast<std::size_t>(b) * words_;
        std::uint64_t differ = 0;
        for (int w = 0; w < words_; ++w) differ |= ra[w] ^ rb[w];
        return differ == 0;
    }

    // The first x from `x` on in row `y` whose bit is `set`; the view's width when none is.
    int next_with(int y, int x, bool set) const {
        const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * words_;
        for (int w = x / 64; w < words_; ++w) {
            std::uint64_t word = set ? row[w] : ~row[w];
            if (w == x / 64) word &= ~std::uint64_t{0} << (x % 64);
            if (word != 0) return std::min(view_.w, w * 64 + __builtin_ctzll(word));
        }
        return view_.w;
    }

    SDL_Rect view_;
    int words_;
    std::vector<std::uint64_t> bits_;
    int top_ = 0, end_ = 0;  // the rows ever set: from top_ to before end_
};

void add_pixels_of(DamageBits& damage, const DrawnBlit& d) {
    if (d.paints.empty()) return damage.set(d.reach);
    for (const SDL_Rect& p : d.paints) damage.set(p);
}

// The longest common subsequence costs a table of this many cells at most;
// past it, the blits between the frames' common start and end are all taken
// as changed, which draws more but never wrongly.
constexpr std::size_t most_matched_cells = std::size_t{1} << 16;

// Equal blits have equal keys (a place is taken plus zero, so that -0 and 0
// agree), so a table of keys tells most differing blits apart without
// comparing every field.
std::uint64_t key_of(const DrawnBlit& d) {
    const float x = d.dst.x + 0.0f, y = d.dst.y + 0.0f;
    std::uint32_t xb, yb;
    std::memcpy(&xb, &x, sizeof xb);
    std::memcpy(&yb, &y, sizeof yb);
    const auto source = static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.source.x) * 4099u +
                                                   static_cast<std::uint32_t>(d.source.y));
    return (std::uint64_t{xb} << 32 | yb) ^ source * 0x9E3779B97F4A7C15u;
}

// Which blits of each frame the other draws too, in the same order: the
// longest such sequence, past the start and end the frames share. A blit kept
// so changes no pixel, so a sprite that appears or goes leaves every other
// as it was; matching by place in the list would take every blit after it
// as changed.
void mark_kept(const std::vector<DrawnBlit>& last, const std::vector<DrawnBlit>& now, std::vector<bool>& last_kept,
               std::vector<bool>& now_kept) {
    last_kept.assign(last.size(), false);
    now_kept.assign(now.size(), false);
    std::size_t start = 0, end_last = last.size(), end_now = now.size();
    for (; start < end_last && start < end_now && last[start] == now[start]; ++start)
        last_kept[start] = now_kept[start] = true;
    for (; end_last > start && end_now > start && last[end_last - 1] == now[end_now - 1]; --end_last, --end_now)
        last_kept[end_last - 1] = now_kept[end_now - 1] = true;
    // Only a blit whose key the other frame has too can be kept: the table is made of those alone.
    std::vector<std::uint64_t> last_keys, now_keys;
    for (std::size_t i = start; i < end_last; ++i) last_keys.push_back(key_of(last[i]));
    for (std::size_t j = start; j < end_now; ++j) now_keys.push_back(key_of(now[j]));
    std::vector<std::uint64_t> last_sorted = last_keys, now_sorted = now_keys;
    std::sort(last_sorted.begin(), last_sorted.end());
    std::sort(now_sorted.begin(), now_sorted.end());
    std::vector<std::size_t> li, nj;  // the blits that may be kept, by their place in their frame
    for (std::size_t i = 0; i < last_keys.size(); ++i)
        if (std::binary_search(now_sorted.begin(), now_sorted.end(), last_keys[i])) li.push_back(start + i);
    for (std::size_t j = 0; j < now_keys.size(); ++j)
        if (std::binary_search(last_sorted.begin(), last_sorted.end(), now_keys[j])) nj.push_back(start + j);
    const std::size_t n = li.size(), m = nj.size();
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > most_matched_cells) return;
    const auto same = [&](std::size_t i, std::size_t j) {
        return last_keys[li[i] - start] == now_keys[nj[j] - start] && last[li[i]] == now[nj[j]];
    };
    // longest[i][j]: the longest common sequence of those of last from i and those of now from j.
    std::vector<std::uint16_t> longest((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return longest[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) =
                same(i, j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (same(i, j)) {
            last_kept[li[i]] = now_kept[nj[j]] = true;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

bool DrawnBlit::operator==(const DrawnBlit& o) const {
    return SDL_RectEquals(&source, &o.source) && picture == o.picture && dst.x == o.dst.x && dst.y == o.dst.y &&
           dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle && centre.x == o.centre.x &&
           centre.y == o.centre.y && flip == o.flip && r == o.r && g == o.g && b == o.b && a == o.a &&
           opaque_copy == o.opaque_copy;
}

SDL_Rect blit_reach(const SDL_FRect& dst, double angle, const SDL_FPoint& centre) {
    double x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0) {
        const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
        const double px = dst.x + centre.x, py = dst.y + centre.y;
        double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
        for (double cx : {x0, x1})
            for (double cy : {y0, y1}) {
                const double rx = px + (cx - px) * c - (cy - py) * s, ry = py + (cx - px) * s + (cy - py) * c;
                lx = std::min(lx, rx), ly = std::min(ly, ry), hx = std::max(hx, rx), hy = std::max(hy, ry);
            }
        x0 = lx, y0 = ly, x1 = hx, y1 = hy;
    }
    // SDL cuts destinations to whole pixels and rounds a turned picture's box outwards.
    constexpr int margin = 2;
    const int left = static_cast<int>(std::floor(x0)) - margin, top = static_cast<int>(std::floor(y0)) - margin;
    return {left, top, static_cast<int>(std::ceil(x1)) + margin - left, static_cast<int>(std::ceil(y1)) + margin - top};
}

std::vector<SDL_Rect> changed_areas(const std::vector<DrawnBlit>& last, const std::vector<DrawnBlit>& now,
                                    const SDL_Rect& view) {
    std::vector<bool> last_kept, now_kept;
    mark_kept(last, now, last_kept, now_kept);
    DamageBits damage(view);
    bool any = false;
    for (std::size_t i = 0; i < last.size(); ++i)
        if (!last_kept[i]) add_pixels_of(damage, last[i]), any = true;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!now_kept[i]) add_pixels_of(damage, now[i]), any = true;
    if (!any) return {};
    // A blit drawn whole that reaches into the damage is given a part of its
    // own, uncut, joined with any other such part it meets; that part may
    // reach into another such blit in turn.
    std::vector<SDL_Rect> whole;
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawnBlit& d : now) {
            SDL_Rect r = inside(d.reach, view);
            if (d.clips_exactly || rect_empty(r) || !damage.any(r) ||
                std::any_of(whole.begin(), whole.end(), [&r](const SDL_Rect& w) { return rect_holds(w, r); }))
                continue;
            for (auto w = whole.begin(); w != whole.end();)
                if (rects_meet(*w, r)) {
                    r = rects_joined(r, *w);
                    whole.erase(w);
                    w = whole.begin();
                } else {
                    ++w;
                }
            whole.push_back(r);
            damage.set(r);
            grown = true;
        }
    }
    for (const SDL_Rect& w : whole) damage.clear(w);
    std::vector<SDL_Rect> areas = damage.rects();
    areas.insert(areas.end(), whole.begin(), whole.end());
    if (areas.size() > most_areas) {
        SDL_Rect all{};
        for (const SDL_Rect& a : areas) all = rects_joined(all, a);
        areas.assign(1, all);
    }
    return areas;
}

}  // namespace qv
