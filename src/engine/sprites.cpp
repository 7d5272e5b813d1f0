/*
 * Holds sprites by number and by name, and fills the set from the JSON manifest. A sprite's id is
 * its index in the vector, and the map leads from its name to that index; add keeps the two in
 * step and nothing is removed, so an id stays good. load_manifest reads the text under a size
 * limit, and parse_manifest checks its numbers through pixels before add stores each sprite.
 */
#include "sprites.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/safe_file.hpp"
#include "engine/quoted_value.hpp"

namespace qv {

SpriteId SpriteSet::add(Sprite s) {
    auto found = by_name_.find(s.name);
    if (found != by_name_.end()) {
        // A known name is replaced in place and keeps its id, so ids already handed out now lead
        // to the new sprite.
        sprites_[static_cast<size_t>(found->second)] = std::move(s);
        return found->second;
    }
    SpriteId id = static_cast<SpriteId>(sprites_.size());
    // Must come before the push_back, which moves the name out of `s`.
    by_name_.emplace(s.name, id);
    sprites_.push_back(std::move(s));
    return id;
}

SpriteId SpriteSet::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? no_sprite : it->second;
}

Sprite SpriteSet::box_sprite(const std::string& name, int w, int h, int origin_x, int origin_y, int images) {
    Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.origin_x = origin_x;
    s.origin_y = origin_y;
    s.bbox = {0, 0, w, h};
    // Images lie side by side: with w 16 and 3 images, they start at x 0, 16 and 32.
    for (int i = 0; i < images; ++i) s.frames.push_back({i * w, 0, w, h});
    return s;
}

SpriteSet SpriteSet::load_manifest(const std::string& path) {
    return parse_manifest(read_file_or_throw(path, max_manifest, "sprite manifest"), path);
}

namespace {

// A whole number of pixels within what an atlas can hold. nlohmann's own
// get<int>() would cast a huge or fractional number without a check.
int pixels(const nlohmann::json& j, int low) {
    constexpr int largest = 1 << 16;
    // Even 480.0 is refused, since the parser stores it as a floating-point number.
    if (!j.is_number_integer())
        throw std::runtime_error("a pixel value is not a whole number: " + quoted_value(j.dump()));
    auto v = j.get<long long>();
    if (v < low || v > largest) throw std::runtime_error("a pixel value is out of range: " + quoted_value(j.dump()));
    return static_cast<int>(v);
}

}  // namespace

SpriteSet SpriteSet::parse_manifest(const std::string& text, const std::string& path) {
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        SpriteSet set;
        // nlohmann's default object is sorted by key, so ids follow the names' order, not the
        // file's.
        for (auto& [name, j] : doc.at("sprites").items()) {
            Sprite s;
            s.name = name;
            s.width = pixels(j.at("w"), 1);
            s.height = pixels(j.at("h"), 1);
            s.origin_x = pixels(j.at("origin").at(0), -(1 << 16));
            s.origin_y = pixels(j.at("origin").at(1), -(1 << 16));
            const auto& b = j.at("bbox");
            // -1 is let through so that a box such as 0, 0, -1, -1 can stand for no collision;
            // BoxI::empty() is true for it.
            s.bbox = {pixels(b.at(0), -1), pixels(b.at(1), -1), pixels(b.at(2), -1), pixels(b.at(3), -1)};
            for (const auto& f : j.at("frames"))
                s.frames.push_back({pixels(f.at(0), 0), pixels(f.at(1), 0), s.width, s.height});
            // Guarantees image_count() is at least 1 for a loaded sprite. The handler below adds
            // the path to this message.
            if (s.frames.empty()) throw std::runtime_error("sprite " + quoted_value(name) + " has no images");
            if (j.contains("glyphs"))
                for (const auto& g : j.at("glyphs"))
                    s.glyph_columns.emplace_back(pixels(g.at(0), 0), pixels(g.at(1), 0));
            set.add(std::move(s));
        }
        return set;
    } catch (const nlohmann::json::exception& e) {
        // nlohmann's exceptions do not derive from std::runtime_error, so they need their own
        // handler to reach callers as the promised type.
        throw std::runtime_error("malformed sprite manifest " + path + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("malformed sprite manifest " + path + ": " + e.what());
    }
}

}  // namespace qv
