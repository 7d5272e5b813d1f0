#include "pixel_runs.hpp"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// Fewer clear pixels than this between two runs are blended through: the
// next run's start costs more than blending them.
constexpr int clear_gap = 8;
// At least this many opaque pixels in a row are copied rather than blended.
constexpr int copy_least = 16;

Uint8 alpha_at(const Uint8* row, int x) { return row[x * 4 + 3]; }

// The alphas of the four pixels from x on, one a byte.
std::uint32_t four_alphas(const Uint8* row, int x) {
    std::uint64_t a, b;
    std::memcpy(&a, row + x * 4, 8);
    std::memcpy(&b, row + x * 4 + 8, 8);
    return static_cast<std::uint32_t>((a >> 24 & 0xFF) | (a >> 48 & 0xFF00) | (b >> 8 & 0xFF0000) |
                                      (b >> 32 & 0xFF000000));
}

bool none_clear(std::uint32_t alphas) { return ((alphas - 0x01010101u) & ~alphas & 0x80808080u) == 0; }

}  // namespace

PixelRuns::PixelRuns(const Uint8* pixels, int width, int height, int pitch) {
    row_first_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        row_first_.push_back(static_cast<std::uint32_t>(runs_.size()));
        add_row(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width);
    }
    row_first_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

void PixelRuns::add_row(const Uint8* row, int width) {
    auto add = [this](int from, int to, bool copy) {
        runs_.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to - from), copy});
    };
    int x = 0;
    while (x < width) {
        while (x + 4 <= width && four_alphas(row, x) == 0) x += 4;
        while (x < width && alpha_at(row, x) == 0) ++x;
        if (x == width) break;
        // The stretch from here to the last pixel with ink before a long enough clear gap.
        const int start = x;
        int end = x + 1;
        for (int i = x + 1, gap = 0; i < width && gap < clear_gap;) {
            // Four at a time while none is clear, or all are and the gap stays short.
            if (i + 4 <= width) {
                const std::uint32_t alphas = four_alphas(row, i);
                if (none_clear(alphas) || (alphas == 0 && gap + 4 < clear_gap)) {
                    gap = alphas == 0 ? gap + 4 : 0;
                    end = alphas == 0 ? end : i + 4;
                    i += 4;
                    continue;
                }
            }
            if (alpha_at(row, i) == 0) {
                ++gap;
            } else {
                gap = 0;
                end = i + 1;
            }
            ++i;
        }
        // Within it, long opaque stretches are copied and the pieces between blended.
        int blend_from = start;
        for (int p = start; p < end;) {
            if (alpha_at(row, p) != 255) {
                ++p;
                continue;
            }
            int q = p;
            while (q + 4 <= end && four_alphas(row, q) == 0xFFFFFFFFu) q += 4;
            while (q < end && alpha_at(row, q) == 255) ++q;
            if (q - p >= copy_least) {
                if (p > blend_from) add(blend_from, p, false);
                add(p, q, true);
                blend_from = q;
            }
            p = q;
        }
        if (end > blend_from) add(blend_from, end, false);
        x = end;
    }
}

void PixelRuns::put(const TextureMemory& picture, const SDL_Rect& src, PixelRows onto) const {
    const int left = src.x, right = src.x + src.w;
    for (int line = 0; line < src.h; ++line) {
        const auto y = static_cast<std::size_t>(src.y + line);
        if (y + 1 >= row_first_.size()) return;
        const Run* first = runs_.data() + row_first_[y];
        const Run* last = runs_.data() + row_first_[y + 1];
        // The row's runs are in order: the first that ends past the left edge, then on.
        const Run* r = std::partition_point(first, last, [left](const Run& run) { return run.x + run.w <= left; });
        const Uint8* from_row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        Uint8* to_row = onto.pixels + static_cast<std::ptrdiff_t>(line) * onto.pitch;
        for (; r != last && r->x < right; ++r) {
            const int a = std::max<int>(r->x, left), b = std::min<int>(r->x + r->w, right);
            const Uint8* from = from_row + a * 4;
            Uint8* to = to_row + (a - left) * 4;
            if (r->copy)
                std::memcpy(to, from, static_cast<std::size_t>(b - a) * 4);
            else
                blend_row(from, to, b - a);
        }
    }
}

bool PixelRuns::all_opaque(const SDL_Rect& r) const {
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || static_cast<std::size_t>(r.y) + r.h >= row_first_.size())
        return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Run* first = runs_.data() + row_first_[static_cast<std::size_t>(y)];
        const Run* last = runs_.data() + row_first_[static_cast<std::size_t>(y) + 1];
        const Run* run = std::partition_point(first, last, [&r](const Run& run) { return run.x + run.w <= r.x; });
        if (run == last || !run->copy || run->x > r.x || run->x + run->w < r.x + r.w) return false;
    }
    return true;
}

long PixelRuns::touched() const {
    long n = 0;
    for (const Run& r : runs_) n += r.w;
    return n;
}

}  // namespace qv
