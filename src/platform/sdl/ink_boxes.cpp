#include "platform/sdl/ink_boxes.hpp"

#include <algorithm>
#include <cstdint>

namespace qv {

std::vector<SDL_Rect> ink_boxes(const void* pixels, int width, int height, int pitch, int alpha_byte) {
    const int cols = (width + ink_cell - 1) / ink_cell, rows = (height + ink_cell - 1) / ink_cell;
    std::vector<std::uint8_t> inked(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint8_t* cells = &inked[static_cast<std::size_t>(y / ink_cell) * static_cast<std::size_t>(cols)];
        // A cell found inked on an earlier row of it is not looked at again.
        for (int c = 0; c < cols; ++c) {
            if (cells[c]) continue;
            const int end = std::min(width, (c + 1) * ink_cell);
            for (int x = c * ink_cell; x < end && !cells[c]; ++x) cells[c] = row[x * 4 + alpha_byte] != 0;
        }
    }
    // In cells: each row's runs; a run under a box of the same span that
    // reaches the row above makes that box a row taller instead.
    std::vector<SDL_Rect> boxes;
    std::vector<std::size_t> open, still_open;  // the boxes reaching the row above, this row
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = &inked[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols)];
        still_open.clear();
        for (int c = 0; c < cols; ++c) {
            if (!row[c]) continue;
            int end = c + 1;  // one past the run's last inked cell
            while (end < cols && row[end]) ++end;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](std::size_t i) { return boxes[i].x == c && boxes[i].w == end - c; });
            if (above != open.end()) {
                ++boxes[*above].h;
                still_open.push_back(*above);
            } else {
                still_open.push_back(boxes.size());
                boxes.push_back({c, r, end - c, 1});
            }
            c = end - 1;
        }
        open.swap(still_open);
    }
    for (SDL_Rect& b : boxes) {
        b = {b.x * ink_cell, b.y * ink_cell, b.w * ink_cell, b.h * ink_cell};
        b.w = std::min(b.w, width - b.x);
        b.h = std::min(b.h, height - b.y);
    }
    return boxes;
}

}  // namespace qv
