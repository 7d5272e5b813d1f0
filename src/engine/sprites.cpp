#include "sprites.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/common/safe_file.hpp"

namespace qv {

SpriteId SpriteSet::add(Sprite s) {
    auto found = by_name_.find(s.name);
    if (found != by_name_.end()) {
        sprites_[static_cast<size_t>(found->second)] = std::move(s);
        return found->second;
    }
    SpriteId id = static_cast<SpriteId>(sprites_.size());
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
    for (int i = 0; i < images; ++i) s.frames.push_back({i * w, 0, w, h});
    return s;
}

SpriteSet SpriteSet::load_manifest(const std::string& path) {
    constexpr std::size_t max_manifest = 8 << 20;
    std::string text = read_file_or_throw(path, max_manifest, "sprite manifest");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
        SpriteSet set;
        for (auto& [name, j] : doc.at("sprites").items()) {
            Sprite s;
            s.name = name;
            s.width = j.at("w").get<int>();
            s.height = j.at("h").get<int>();
            s.origin_x = j.at("origin").at(0).get<int>();
            s.origin_y = j.at("origin").at(1).get<int>();
            const auto& b = j.at("bbox");
            s.bbox = {b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>()};
            for (const auto& f : j.at("frames")) s.frames.push_back({f.at(0).get<int>(), f.at(1).get<int>(), s.width, s.height});
            if (s.frames.empty()) throw std::runtime_error("sprite " + name + " has no images");
            if (j.contains("glyphs"))
                for (const auto& g : j.at("glyphs")) s.glyph_columns.emplace_back(g.at(0).get<int>(), g.at(1).get<int>());
            set.add(std::move(s));
        }
        return set;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("malformed sprite manifest " + path + ": " + e.what());
    }
}

}  // namespace qv
