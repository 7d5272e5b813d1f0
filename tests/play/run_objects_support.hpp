#pragma once
// Small readers over a GameWorld for the tests of the run's objects: counts of
// live instances, which pictures and texts the last frame drew, and taps on
// an instance.
#include <string>
#include <vector>

#include "support/drawn_sprites.hpp"
#include "support/game_world.hpp"

namespace qv::test {

// Active instances of a type (descendants included).
inline int count(GameWorld& w, const std::string& type) { return w.engine().count(w.engine().type(type)); }

// Every instance of a type, active or not.
inline std::vector<Instance*> all_of(GameWorld& w, const std::string& type) {
    std::vector<Instance*> out;
    TypeId t = w.engine().type(type);
    for (Instance* i : w.engine().all_instances())
        if (w.engine().types().is_a(i->type, t)) out.push_back(i);
    return out;
}

// The texts the last frame drew in the number font, each with the view
// position of its first glyph; glyphs drawn one after another on one row make
// one text.
struct DrawnText {
    std::string text;
    double x = 0, y = 0;
};
inline std::vector<DrawnText> number_texts(GameWorld& w) {
    std::vector<DrawnText> out;
    bool in_text = false;
    for (const Blit& b : w.canvas.blits()) {
        int image = image_of_blit(w, b, "spr_number_font");
        if (image < 0) {
            in_text = false;
            continue;
        }
        if (!in_text || out.back().y != b.dst_y) out.push_back({"", b.dst_x, b.dst_y});
        out.back().text += static_cast<char>('0' + image);  // the strip starts at '0'
        in_text = true;
    }
    return out;
}

// Taps the middle of the instance's collision area in frame `frame`.
inline void tap(GameWorld& w, const Instance& inst, long frame) {
    Box b = w.engine().box(inst);
    const RoomView& v = w.engine().view();
    w.input.add(frame, {ScriptedInput::Entry::Kind::tap, (b.left + b.right) / 2 - v.x, (b.top + b.bottom) / 2 - v.y});
}

}  // namespace qv::test
