// The sizes, origins, collision boxes and image counts the game code relies on.
#include <cstring>
#include <string>
#include <vector>

#include "art_fixture.hpp"
#include "atlas_packer.hpp"
#include "manifest_writer.hpp"
#include "sprite_checks.hpp"

namespace art::test {

namespace {

// Holds the drawn sprites to what the game depends on. This table lists name, size, origin,
// collision box and image count, and expect_contracts compares it with the list the AllSprites
// fixture supplies. The other tests take that same list through the checks and the packer, then
// look at its pixels; the last one builds two lists of its own and compares them byte by byte.
std::vector<Contract> contracts() {
    std::vector<Contract> c;
    for (const char* f : {"apple", "lemon", "strawberry", "pear", "peach", "orange", "watermelon"}) {
        std::string stem = std::string("spr_") + f;
        c.push_back({stem + "_normal", 64, 64, 32, 32, {10, 8, 54, 61}, 4});
        c.push_back({stem + "_jump_animation", 64, 64, 32, 32, {10, 8, 54, 61}, 5});
        c.push_back({stem + "_happy", 64, 64, 32, 32, {10, 8, 54, 61}, 4});
        c.push_back({stem + "_normal_destruction", 96, 96, 48, 48, {0, 0, 96, 96}, 1});
    }
    for (int k = 1; k <= 5; ++k) {
        std::string n = std::to_string(k);
        c.push_back({"spr_platform_" + n + "_1", 96, 24, 48, 0, {0, 0, 96, 24}, 1});
        c.push_back({"spr_platform_destroyed_" + n + "_1", 96, 24, 48, 0, {0, 0, 96, 24}, 1});
        // The picture is 300 high but its box stops at 120, so the lower 180 rows do not collide.
        c.push_back({"spr_start_floor_world" + n, 480, 300, 0, 0, {0, 0, 480, 120}, 1});
        // An empty box means no collision, here and in the rows below.
        c.push_back({"spr_platform_piece_" + n, 96, 64, 48, 0, {}, 4});
        c.push_back({"spr_platform_decoration_" + n + "_1", 48, 28, 24, 4, {}, 1});
        c.push_back({"spr_platform_decoration_" + n + "_2", 48, 28, 24, 4, {}, 1});
        c.push_back({"spr_background_" + n + "_1", 480, 854, 0, 0, {}, 1});
        c.push_back({"spr_background_tile_" + n, 480, 640, 0, 0, {}, 1});
    }
    c.push_back({"spr_platform_decoration_common", 48, 28, 24, 4, {}, 1});
    c.push_back({"spr_platform_plain", 96, 28, 48, 0, {0, 0, 96, 28}, 1});
    // The origin's y equals the height, which anchors the picture by the middle of its bottom
    // edge.
    c.push_back({"spr_jetpack_effect", 56, 80, 28, 80, {}, 4});
    c.push_back({"spr_player_jump_effect", 80, 28, 40, 14, {}, 6});
    c.push_back({"spr_coin_hud", 64, 50, 0, 0, {}, 1});
    c.push_back({"spr_score_text_hud", 180, 28, 90, 0, {}, 1});
    c.push_back({"spr_number_font", 32, 40, 0, 0, {0, 0, 32, 40}, 12});
    c.push_back({"spr_text_font", 26, 31, 0, 0, {0, 0, 26, 31}, 94});
    return c;
}

}  // namespace

TEST_F(AllSprites, ContractSpritesKeepTheirGameplayNumbers) { expect_contracts(sprites(), contracts()); }

TEST_F(AllSprites, EverySpritePassesTheChecksAndFitsOneAtlas) {
    EXPECT_NO_THROW(check_sprites(sprites()));
    // The finished layout is measured against atlas_max_size, not against the 4096 passed in.
    AtlasLayout layout = pack_atlas(sprites(), 4096);
    EXPECT_LE(layout.width, atlas_max_size);
    EXPECT_LE(layout.height, atlas_max_size);
}

// Every image must show something: a blank image is a drawing routine that
// silently failed.
TEST_F(AllSprites, NoImageIsBlank) {
    for (const SpriteArt& s : sprites())
        for (size_t i = 0; i < s.images.size(); ++i) {
            const Image& img = s.images[i];
            bool inked = false;
            // Both loops must stop at the first painted pixel: inked is assigned afresh each time,
            // so a clear pixel further on would reset it to false.
            for (int y = 0; y < img.height() && !inked; ++y)
                for (int x = 0; x < img.width() && !inked; ++x) inked = img.alpha_at(x, y) > 0;
            EXPECT_TRUE(inked) << s.name << " image " << i;
        }
}

TEST_F(AllSprites, BackdropsAreOpaqueAndTilesMostlyClear) {
    for (int k = 1; k <= 5; ++k) {
        const SpriteArt* back = find_sprite(sprites(), "spr_background_" + std::to_string(k) + "_1");
        const SpriteArt* tile = find_sprite(sprites(), "spr_background_tile_" + std::to_string(k));
        ASSERT_TRUE(back && tile);
        int holes = 0, clear = 0;
        // Every seventh pixel each way is enough for a backdrop: 480 x 854 gives 69 x 122 = 8418
        // samples. A hole narrower than that grid can slip through.
        for (int y = 0; y < back->height; y += 7)
            for (int x = 0; x < back->width; x += 7) holes += back->images[0].alpha_at(x, y) < 255;
        // Tiles are counted in full, since the total is compared with half the area: of 480 x 640
        // = 307200 pixels, more than 153600 must be fully transparent.
        for (int y = 0; y < tile->height; ++y)
            for (int x = 0; x < tile->width; ++x) clear += tile->images[0].alpha_at(x, y) == 0;
        EXPECT_EQ(holes, 0) << "backdrop " << k << " lets the clear colour through";
        EXPECT_GT(clear, tile->width * tile->height / 2) << "tile " << k << " hides the backdrop";
    }
}

TEST(ArtBuilder, TwoBuildsGiveTheSamePixels) {
    SpriteList a = build_all_sprites(ART_TEST_FONT), b = build_all_sprites(ART_TEST_FONT);
    // Stops the test on a mismatch, because the loops index b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t s = 0; s < a.size(); ++s)
        for (size_t i = 0; i < a[s].images.size(); ++i) {
            cairo_surface_t* x = a[s].images[i].surface();
            cairo_surface_t* y = b[s].images[i].surface();
            // Cairo may still hold pending drawing, so both surfaces are flushed before their
            // memory is read directly.
            cairo_surface_flush(x);
            cairo_surface_flush(y);
            // The stride is in bytes and includes any row padding, so this spans the whole buffer.
            size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(x) * cairo_image_surface_get_height(x));
            EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(x), cairo_image_surface_get_data(y), bytes), 0)
                << a[s].name << " image " << i;
        }
}

}  // namespace art::test
