#include "platform/sdl/ink_boxes.hpp"

#include <algorithm>
#include <cstdint>

namespace qv {

namespace {

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect bounding(const SDL_Rect& a, const SDL_Rect& b) {
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<SDL_Rect> ink_boxes(const void* pixels, int width, int height, int pitch, int alpha_byte) {
    const int cols = (width + ink_cell - 1) / ink_cell, rows = (height + ink_cell - 1) / ink_cell;
    std::vector<std::uint8_t> inked(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + alpha_byte] != 0) inked[static_cast<std::size_t>(y / ink_cell * cols + x / ink_cell)] = 1;
    }
    // One box per group of inked cells that touch (corners too), found by
    // flooding the grid; boxes that then overlap become their bounding box
    // until none do.
    std::vector<SDL_Rect> boxes;
    std::vector<int> stack;
    for (int start = 0; start < cols * rows; ++start) {
        if (inked[static_cast<std::size_t>(start)] != 1) continue;
        inked[static_cast<std::size_t>(start)] = 2;
        stack.assign(1, start);
        int left = cols, top = rows, right = -1, bottom = -1;
        while (!stack.empty()) {
            int at = stack.back();
            stack.pop_back();
            int c = at % cols, r = at / cols;
            left = std::min(left, c), right = std::max(right, c), top = std::min(top, r), bottom = std::max(bottom, r);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    int nc = c + dc, nr = r + dr;
                    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                    auto& cell = inked[static_cast<std::size_t>(nr * cols + nc)];
                    if (cell == 1) {
                        cell = 2;
                        stack.push_back(nr * cols + nc);
                    }
                }
        }
        boxes.push_back({left, top, right - left + 1, bottom - top + 1});
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (overlap(boxes[i], boxes[j])) {
                    boxes[i] = bounding(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    for (SDL_Rect& b : boxes) {
        b = {b.x * ink_cell, b.y * ink_cell, b.w * ink_cell, b.h * ink_cell};
        b.w = std::min(b.w, width - b.x);
        b.h = std::min(b.h, height - b.y);
    }
    return boxes;
}

}  // namespace qv
