// Reading a picture's announced size from its header, and decoding it only
// when that size is allowed.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "platform/common/picture_decode.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

std::string be32(unsigned long v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

const std::string png_sig("\x89PNG\r\n\x1a\n", 8);
std::string png_head(unsigned long w, unsigned long h) { return png_sig + be32(13) + "IHDR" + be32(w) + be32(h) + "\x08\x06"; }
// A JPEG start, an APP0 segment to skip, then a start-of-frame segment of the given marker.
std::string jpeg_head(unsigned marker, unsigned w, unsigned h) {
    return std::string("\xFF\xD8", 2) + "\xFF\xE0" + be16(6) + "JFIF" + std::string("\xFF", 1) +
           static_cast<char>(marker) + be16(11) + "\x08" + be16(h) + be16(w) + "\x01";
}

TEST(PictureHeader, AnnouncedSizes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<PictureSize> size;
    } cases[] = {
        {"PNG", png_head(400, 520), PictureSize{400, 520}},
        {"PNG claiming 100000 x 100000", png_head(100000, 100000), PictureSize{100000, 100000}},
        {"PNG side beyond int", png_head(0xFFFFFFFFul, 1), PictureSize{0x7FFFFFFF, 1}},
        {"PNG cut inside IHDR", png_head(400, 520).substr(0, 20), std::nullopt},
        {"PNG without IHDR first", png_sig + be32(13) + "IDAT" + be32(1) + be32(1), std::nullopt},
        {"baseline JPEG", jpeg_head(0xC0, 640, 480), PictureSize{640, 480}},
        {"progressive JPEG", jpeg_head(0xC2, 33, 44), PictureSize{33, 44}},
        {"JPEG claiming 65535 x 65535", jpeg_head(0xC0, 65535, 65535), PictureSize{65535, 65535}},
        {"JPEG whose huffman table is no frame", jpeg_head(0xC4, 1, 1), std::nullopt},
        {"JPEG cut inside the frame", jpeg_head(0xC0, 640, 480).substr(0, 16), std::nullopt},
        {"JPEG with a segment length below 2", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), std::nullopt},
        {"JPEG with scan data before a frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6), std::nullopt},
        {"text", "hello, not a picture", std::nullopt},
        {"GIF", "GIF89a\x10\x00\x10\x00", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PictureSize> got = picture_header_size(c.bytes);
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.size->width);
            EXPECT_EQ(got->height, c.size->height);
        }
    }
}

TEST(PictureDecode, RefusesWhatItMustNotDecodeAndDecodesTheRest) {
    testing::TempDir dir;
    auto saved = [&](int w, int h) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 40));
        std::string file = (dir.path() / "p.png").string();
        IMG_SavePNG(s.get(), file.c_str());
        return testing::read_bytes(file);
    };
    std::string good = saved(5, 3);
    std::string claims_more = good;
    claims_more.replace(16, 8, be32(100000) + be32(100000));
    std::string cut = good.substr(0, good.size() / 2);
    // After the signature and IHDR (33 bytes), a chunk claiming far more than follows: libpng would loop on it.
    std::string long_chunk = good.substr(0, 33) + be32(0x00FFFFFF) + "cHRM" + std::string(40, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        int max_side;
        bool decoded;
    } cases[] = {
        {"a small PNG", good, 2048, true},
        {"exactly the largest side", good, 5, true},
        {"one pixel over the largest side", good, 4, false},
        {"a header claiming 100000 x 100000", claims_more, 2048, false},
        {"a header claiming no pixels", png_head(0, 10), 2048, false},
        {"a PNG cut in half", cut, 2048, false},
        {"a chunk longer than the file", long_chunk, 2048, false},
        {"a JPEG header over nothing", jpeg_head(0xC0, 10, 10), 2048, false},
        {"not a picture", "GIF89a", 2048, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::optional<PictureData> p = decode_picture(c.bytes, c.max_side, why);
        EXPECT_EQ(p.has_value(), c.decoded) << why;
        EXPECT_EQ(why.empty(), c.decoded);
        EXPECT_EQ(why.find('\n'), std::string::npos);
        if (p) {
            ASSERT_EQ(p->width, 5);
            ASSERT_EQ(p->height, 3);
            ASSERT_EQ(p->rgba.size(), 15u);
            EXPECT_EQ(p->rgba[7], 0x281E140Au);  // R 10, G 20, B 30, A 40 in memory order
        }
    }
}

}  // namespace
}  // namespace qv
