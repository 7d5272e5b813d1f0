#pragma once
// The sprite manifest the game loads beside the atlas: per sprite its size,
// origin, collision box, the atlas place of every image and, for font
// strips, the inked columns of every glyph.
#include <nlohmann/json.hpp>
#include <string>

#include "atlas_packer.hpp"

namespace art {

nlohmann::json manifest_json(const SpriteList& sprites, const AtlasLayout& layout, const std::string& atlas_file);

}  // namespace art
