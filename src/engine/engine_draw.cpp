// Drawing: sprites, parts, tiles and sprite-font text, through the canvas.
#include <cmath>

#include "engine.hpp"

namespace qv {

// The number is one-based and counts every picture added, so it equals the picture's index in
// pictures_ plus one. set_canvas rebuilds the same numbers from that order, so entries must never
// be removed or reordered.
SpriteId Engine::add_picture_sprite(PictureData pixels) {
    int picture = static_cast<int>(pictures_.size() + 1);
    Sprite s = SpriteSet::box_sprite("picture_" + std::to_string(picture), pixels.width, pixels.height);
    s.picture = picture;
    // The canvas gets the pixels first, because the push_back below may move them away.
    if (platform_.canvas) platform_.canvas->add_picture(picture, pixels);
    // Kept for a canvas swapped in later; with none to come, the canvas's own copy is the only one.
    pictures_.push_back(keep_pictures_ ? std::move(pixels) : PictureData{});
    return sprites_.add(std::move(s));
}

// Hands each stored picture to the new canvas under the number its sprite already holds. A null
// canvas is accepted, and blit_sprite then draws nothing.
void Engine::set_canvas(Canvas* c) {
    if (c == platform_.canvas) return;
    platform_.canvas = c;
    if (!c) return;
    for (size_t i = 0; i < pictures_.size(); ++i) c->add_picture(static_cast<int>(i + 1), pictures_[i]);
}

FontId Engine::add_font(Font f) {
    fonts_.push_back(f);
    return static_cast<FontId>(fonts_.size() - 1);
}

// Every sprite and glyph drawn here ends up in this method. It returns the drawn rectangle
// relative to the view, ignoring the angle, or an empty box when nothing was drawn.
Box Engine::blit_sprite(SpriteId s, double image, double x, double y, double xscale, double yscale, double angle,
                        std::uint32_t colour, double alpha, const RectI* part) {
    if (!sprites_.valid(s) || !platform_.canvas) return {};
    const Sprite& spr = sprites_.get(s);
    int n = spr.image_count();
    if (n == 0) return {};
    // Wraps the image number in both directions. With 4 images, 5.7 floors to 5 and gives 1, while
    // -0.5 floors to -1, whose remainder -1 becomes 3.
    int k = static_cast<int>(std::floor(image)) % n;
    if (k < 0) k += n;
    const RectI& frame = spr.frames[static_cast<size_t>(k)];
    Blit b;
    double ox = spr.origin_x, oy = spr.origin_y;
    double w = spr.width, h = spr.height;
    b.src = frame;
    b.picture = spr.picture;
    if (part) {
        // A part is drawn with its top-left corner at (x, y), like the whole
        // sprite would be without an origin.
        b.src = {frame.x + part->x, frame.y + part->y, part->w, part->h};
        ox = oy = 0;
        w = part->w;
        h = part->h;
    }
    double ax = std::abs(xscale), ay = std::abs(yscale);
    b.flip_x = xscale < 0;
    b.flip_y = yscale < 0;
    // A flipped picture mirrors about its origin.
    double left = b.flip_x ? (w - ox) * ax : ox * ax;
    // With a width of 32, an origin at 8 and a scale of -2, left is (32 - 8) * 2 = 48, so the
    // picture reaches 48 left of x and 16 right of it.
    double top = b.flip_y ? (h - oy) * ay : oy * ay;
    // GUI drawing is already in screen coordinates, so only room drawing subtracts the view's
    // corner.
    double vx = in_gui_ ? 0 : view_.x, vy = in_gui_ ? 0 : view_.y;
    b.dst_x = x - left - vx;
    b.dst_y = y - top - vy;
    b.dst_w = w * ax;
    b.dst_h = h * ay;
    // The pivot is measured from the destination's corner, which puts it back on (x, y) for a
    // whole sprite.
    b.pivot_x = left;
    b.pivot_y = top;
    b.angle = angle;
    b.colour = colour;
    b.alpha = alpha;
    platform_.canvas->blit(b);
    return {b.dst_x, b.dst_y, b.dst_x + b.dst_w, b.dst_y + b.dst_h};
}

void Engine::draw_sprite(SpriteId s, double image, double x, double y) {
    blit_sprite(s, image, x, y, 1, 1, 0, c_white, draw_.alpha, nullptr);
}

void Engine::draw_sprite_ext(SpriteId s, double image, double x, double y, double xscale, double yscale, double angle,
                             std::uint32_t colour, double alpha) {
    blit_sprite(s, image, x, y, xscale, yscale, angle, colour, alpha, nullptr);
}

void Engine::draw_sprite_part(SpriteId s, double image, int left, int top, int w, int h, double x, double y) {
    if (!sprites_.valid(s)) return;
    const Sprite& spr = sprites_.get(s);
    // Clip the part to the picture so a part never samples a neighbour in the atlas.
    int l = std::max(0, left), t = std::max(0, top);
    int r = std::min(spr.width, left + w), b = std::min(spr.height, top + h);
    if (r <= l || b <= t) return;
    RectI part{l, t, r - l, b - t};
    // The position moves by as much as was clipped. With left -4 and w 10, columns 0 to 6 are
    // drawn at x + 4, where they would have landed unclipped.
    blit_sprite(s, image, x + (l - left), y + (t - top), 1, 1, 0, c_white, draw_.alpha, &part);
}

void Engine::draw_sprite_tiled(SpriteId s, double image, double x, double y) {
    if (!sprites_.valid(s)) return;
    const Sprite& spr = sprites_.get(s);
    // A zero size would divide by zero below and leave the loops without a step.
    if (spr.width <= 0 || spr.height <= 0) return;
    double vx = in_gui_ ? 0 : view_.x, vy = in_gui_ ? 0 : view_.y;
    // First copy at or left of / above the view's corner that lines up with (x, y).
    double sx = x - spr.origin_x, sy = y - spr.origin_y;
    // With x 10, no origin, width 32 and the view at 100, ceil(-90 / 32) is -2, so tiling starts
    // at 74 and that copy covers the view's edge.
    double startx = sx - std::ceil((sx - vx) / spr.width) * spr.width;
    double starty = sy - std::ceil((sy - vy) / spr.height) * spr.height;
    // The origin is added back in each call because blit_sprite subtracts it again.
    for (double ty = starty; ty < vy + view_.height; ty += spr.height)
        for (double tx = startx; tx < vx + view_.width; tx += spr.width)
            blit_sprite(s, image, tx + spr.origin_x, ty + spr.origin_y, 1, 1, 0, c_white, draw_.alpha, nullptr);
}

// Uses the instance's own alpha and plain white, not the alpha and colour held in draw_.
void Engine::draw_self(const Instance& i) {
    if (!sprites_.valid(i.sprite_index)) return;
    blit_sprite(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle, c_white,
                i.image_alpha, nullptr);
}

void Engine::draw_text(double x, double y, const std::string& text) { draw_text_narrowed(x, y, text, 1); }

void Engine::draw_text_within(double x, double y, const std::string& text, double max_width) {
    if (draw_.font < 0 || static_cast<size_t>(draw_.font) >= fonts_.size()) return;
    const Font& f = fonts_[static_cast<size_t>(draw_.font)];
    if (!sprites_.valid(f.strip)) return;
    // This is the widest line's width, so a single scale narrows all lines alike.
    double width = f.text_width(sprites_.get(f.strip), text);
    // Text 200 wide with a limit of 150 is scaled by 0.75, and text that fits keeps 1. Only the
    // width shrinks, never the height.
    draw_text_narrowed(x, y, text, width > max_width && width > 0 ? max_width / width : 1);
}

void Engine::draw_text_narrowed(double x, double y, const std::string& text, double xscale) {
    if (draw_.font < 0 || static_cast<size_t>(draw_.font) >= fonts_.size()) return;
    const Font& f = fonts_[static_cast<size_t>(draw_.font)];
    if (!sprites_.valid(f.strip)) return;
    const Sprite& s = sprites_.get(f.strip);
    int lines = 1;
    // Each newline adds one line, so empty text still counts as one.
    for (char c : text) lines += c == '\n';
    double height = lines * f.line_height(s);
    double ty = y;
    // Rounding the half height down keeps text at a whole position when y is whole.
    if (draw_.valign == VAlign::middle) ty = y - std::floor(height / 2);
    if (draw_.valign == VAlign::bottom) ty = y - height;
    size_t start = 0;
    // The test includes text.size() so that an empty last line is visited too. After the last
    // line, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        double width = f.text_width(s, line) * xscale;
        double tx = x;
        if (draw_.halign == HAlign::center) tx = x - std::floor(width / 2);
        if (draw_.halign == HAlign::right) tx = x - width;
        // Unsigned, so that codes above 127 don't turn negative before the glyph lookup.
        for (unsigned char c : line) {
            if (f.has_glyph(s, c)) {
                int image = c - f.first_char;
                // The full strip width is the fallback when the font isn't proportional or the
                // glyph has no measured columns.
                int l = 0, r = s.width;
                if (f.proportional && image < static_cast<int>(s.glyph_columns.size()))
                    std::tie(l, r) = s.glyph_columns[static_cast<size_t>(image)];
                // A glyph without any columns draws nothing but still advances below.
                if (r > l) {
                    RectI part{l, 0, r - l, s.height};
                    blit_sprite(f.strip, image, tx, ty, xscale, 1, 0, draw_.colour, draw_.alpha, &part);
                }
            }
            // Also runs for characters without a glyph, and uses the same advance as text_width,
            // so the drawn line matches the width it was aligned by.
            tx += f.advance(s, c) * xscale;
        }
        ty += f.line_height(s);
        start = end + 1;
    }
}

}  // namespace qv
