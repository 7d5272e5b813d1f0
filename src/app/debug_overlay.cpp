/*
 * Gives the engine a callback that watches F3 and, while the overlay is on, draws one block of
 * text: the frame figures, then the fields of the first o_char instance. The fields are gathered
 * by a visitor that appends a line for each number.
 */
#include "app/debug_overlay.hpp"

#include <cstdio>
#include <memory>
#include <sstream>

#include "core/game_context.hpp"
#include "platform/sdl/key_map.hpp"

namespace qv {

namespace {

// Each number field as one "name value" line.
class FieldLines : public FieldVisitor {
public:
    void field(std::string_view name, double& v) override { line(name, v); }
    void field(std::string_view name, int& v) override { line(name, v); }
    // Text fields are skipped, but the visitor interface still needs the overload.
    void field(std::string_view, std::string&) override {}
    std::string text;

private:
    // An int arrives here widened to double, so 3 is shown as 3.00.
    void line(std::string_view name, double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.2f\n", v);
        text.append(name).append(buf);
    }
};

}  // namespace

void install_debug_overlay(Engine& engine) {
    // The callback outlives this function, so the flag is held by shared ownership, and copies of
    // the callback see the same one.
    auto shown = std::make_shared<bool>(false);
    engine.set_overlay([&engine, shown] {
        // The key is read before the early return; otherwise a hidden overlay could not be shown
        // again.
        if (engine.key_pressed(key_f3)) *shown = !*shown;
        FontId font = engine.globals<GameContext>().globals.Txt_font;
        if (!*shown || font == no_font) return;
        DrawState saved = engine.draw_state();  // the game relies on its own drawing state
        // This is a reference to the engine's own state, while the line above took a copy that is
        // put back after drawing.
        DrawState& d = engine.draw_state();
        d.font = font;
        d.halign = HAlign::left;
        d.valign = VAlign::top;
        d.colour = c_white;
        char head[96];
        std::snprintf(head, sizeof head, "frame %.3f ms\ninstances %zu\nactive %zu\n", engine.last_frame_ms(),
                      engine.instance_count(), engine.active_count());
        FieldLines fruit;
        if (Instance* f = engine.first(engine.types().find("o_char"))) f->list_fields(fruit);
        engine.draw_text(8, 100, head + fruit.text);
        d = saved;
    });
}

}  // namespace qv
