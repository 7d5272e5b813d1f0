#pragma once
// Sprites: pictures in the texture atlas, each with its image count, size,
// origin and collision box, as the art builder's manifest describes them.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform.hpp"

namespace qv {

// Collision box in the sprite's own pixels, relative to its top-left corner;
// right and bottom are exclusive. An empty box (w or h 0) means no collision.
struct BoxI {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    int origin_x = 0, origin_y = 0;
    BoxI bbox;
    std::vector<RectI> frames;  // atlas rectangles, one per image
    int picture = 0;            // 0: the frames lie in the atlas; else the run-time picture they lie in
    // For glyph strips: the inked columns [left, right) of each image, which a
    // proportional font uses as the glyph's width.
    std::vector<std::pair<int, int>> glyph_columns;
    int image_count() const { return static_cast<int>(frames.size()); }
};

using SpriteId = int;
constexpr SpriteId no_sprite = -1;

class SpriteSet {
public:
    SpriteId add(Sprite s);
    SpriteId find(const std::string& name) const;  // no_sprite when unknown
    const Sprite& get(SpriteId id) const { return sprites_.at(static_cast<size_t>(id)); }
    bool valid(SpriteId id) const { return id >= 0 && id < static_cast<SpriteId>(sprites_.size()); }
    size_t size() const { return sprites_.size(); }

    // Reads the art builder's manifest (JSON). Throws std::runtime_error with a
    // message naming the file on a missing or malformed manifest.
    static SpriteSet load_manifest(const std::string& path);
    // The same from the manifest's text; `path` names it in errors.
    static SpriteSet parse_manifest(const std::string& text, const std::string& path);
    static constexpr std::size_t max_manifest = 8 << 20;

    // A plain rectangle sprite with its box covering it, for tests and tools.
    static Sprite box_sprite(const std::string& name, int w, int h, int origin_x = 0, int origin_y = 0, int images = 1);

private:
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, SpriteId> by_name_;
};

}  // namespace qv
