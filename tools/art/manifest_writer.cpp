/*
 * Builds one JSON object from the sprite list and the packed layout, keeping each sprite under its
 * name, so two sprites with one name would leave only the later one.
 */
#include "manifest_writer.hpp"

namespace art {

nlohmann::json manifest_json(const SpriteList& sprites, const AtlasLayout& layout, const std::string& atlas_file) {
    nlohmann::json doc;
    doc["atlas"] = atlas_file;
    doc["width"] = layout.width;
    doc["height"] = layout.height;
    nlohmann::json& all = doc["sprites"] = nlohmann::json::object();
    for (size_t s = 0; s < sprites.size(); ++s) {
        const SpriteArt& sp = sprites[s];
        nlohmann::json j;
        j["w"] = sp.width;
        j["h"] = sp.height;
        j["origin"] = {sp.origin_x, sp.origin_y};
        j["bbox"] = {sp.bbox.left, sp.bbox.top, sp.bbox.right, sp.bbox.bottom};
        nlohmann::json frames = nlohmann::json::array();
        // Placements are matched to sprites by index, so the layout must come from this same list
        // in the same order.
        for (const Placement& p : layout.placements[s]) frames.push_back({p.x, p.y});
        j["frames"] = std::move(frames);
        if (!sp.glyphs.empty()) {
            nlohmann::json glyphs = nlohmann::json::array();
            for (auto [l, r] : sp.glyphs) glyphs.push_back({l, r});
            j["glyphs"] = std::move(glyphs);
        }
        all[sp.name] = std::move(j);
    }
    return doc;
}

}  // namespace art
