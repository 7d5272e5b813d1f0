// Reading a picture's announced size from its header, and decoding it only
// when that size is allowed.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>

#include "platform/common/picture_decode.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

// High byte first, the order PNG uses; each cast keeps the low eight bits. 400 is 0x190 and
// becomes 00 00 01 90. The braces build the string from four chars, so zero bytes stay in it.
std::string be32(unsigned long v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// The two-byte form for JPEG fields: 640 is 0x280 and becomes 02 80.
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

const std::string png_sig("\x89PNG\r\n\x1a\n", 8);
std::string png_head(unsigned long w, unsigned long h) {
    // Stops after the bit depth (8) and colour type (6), 26 bytes in all: enough to announce a
    // size, with no check and no pixels behind it.
    return png_sig + be32(13) + "IHDR" + be32(w) + be32(h) + "\x08\x06";
}
// A JPEG start, an APP0 segment to skip, then a start-of-frame segment of the given marker.
std::string jpeg_head(unsigned marker, unsigned w, unsigned h) {
    // A segment length counts its own two bytes, so 6 covers the length and "JFIF". The frame
    // holds the precision, then height before width, then the number of components. The height
    // starts at byte 15, so a cut to 16 bytes leaves half of it.
    return std::string("\xFF\xD8", 2) + "\xFF\xE0" + be16(6) + "JFIF" + std::string("\xFF", 1) +
           static_cast<char>(marker) + be16(11) + "\x08" + be16(h) + be16(w) + "\x01";
}

// Reading the header does not judge the size: 100000 x 100000 is reported as it stands, and a side
// too large for int is held at 0x7FFFFFFF. Nothing is reported when a field is cut off, such as a
// PNG of 20 bytes that has its width but not its height, or when a JPEG segment's length is too
// small to cover itself.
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
        // Has to stop the test on a mismatch, because the checks below read `c.size` whenever
        // `got` has a value.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.size->width);
            EXPECT_EQ(got->height, c.size->height);
        }
    }
}

TEST(PictureDecode, RefusesWhatItMustNotDecodeAndDecodesTheRest) {
    testing::TempDir dir;
    // Writes a real PNG through SDL_image and returns its bytes. Every pixel has the same colour,
    // so the checks can look at whichever one they like.
    auto saved = [&](int w, int h) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 40));
        std::string file = (dir.path() / "p.png").string();
        IMG_SavePNG(s.get(), file.c_str());
        return testing::read_bytes(file);
    };
    std::string good = saved(5, 3);
    std::string claims_more = good;
    // Width and height are bytes 16 to 23: 8 of signature, 4 of chunk length and 4 of chunk type
    // come before them.
    claims_more.replace(16, 8, be32(100000) + be32(100000));
    // The half kept still includes the size fields, so the size is allowed and the decoding itself
    // has to fail.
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
        // The reason is empty exactly when there is a picture, so a caller can rely on either one.
        EXPECT_EQ(why.empty(), c.decoded);
        EXPECT_EQ(why.find('\n'), std::string::npos);
        if (p) {
            ASSERT_EQ(p->width, 5);
            ASSERT_EQ(p->height, 3);
            ASSERT_EQ(p->rgba.size(), 15u);
            // Pixel 7 of a picture 5 wide is column 2 of row 1. Read as a little-endian number,
            // red is the lowest byte and alpha the highest.
            EXPECT_EQ(p->rgba[7], 0x281E140Au);  // R 10, G 20, B 30, A 40 in memory order
        }
    }
}

// PNGs built byte by byte: chunks with their checks, the pixels in stored
// (uncompressed) deflate blocks, so each fault below is exactly the one named.
std::uint32_t crc32_of(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}
// The length counts the data alone, while the check covers type and data but not the length.
std::string chunk(const std::string& type, const std::string& data) {
    return be32(data.size()) + type + data + be32(crc32_of(type + data));
}
// Wraps the bytes in one stored block. The block's length field has 16 bits, so `raw` can be at
// most 65535 bytes.
std::string stored_zlib(const std::string& raw) {
    std::uint32_t a = 1, b = 0;
    // Adler-32: `a` sums the bytes from 1, `b` sums the running values of `a`. A single zero byte
    // gives a = 1, b = 1, written as 00 01 00 01.
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    const auto n = static_cast<unsigned>(raw.size());
    // The zlib header, a byte marking a final stored block, then the length and its complement,
    // low byte first. The 18 bytes of a 2 x 2 RGBA picture give 12 00 ED FF. The Adler sum at the
    // end goes high byte first.
    return std::string("\x78\x01\x01", 3) + static_cast<char>(n & 0xFF) + static_cast<char>(n >> 8) +
           static_cast<char>(~n & 0xFF) + static_cast<char>((~n >> 8) & 0xFF) + raw + be32((b << 16) | a);
}
// A w x h picture of colour type `type` and bit depth `depth` whose pixel data is `idat`.
std::string png_with(unsigned w, unsigned h, char depth, char type, const std::string& idat,
                     const std::string& extra = "") {
    // `depth` and `type` go in as raw byte values, followed by zeros for compression, filter and
    // interlace. `extra` goes ahead of IDAT, where a palette and its transparency have to be.
    return png_sig + chunk("IHDR", be32(w) + be32(h) + depth + type + std::string(3, '\0')) + extra +
           chunk("IDAT", idat) + chunk("IEND", "");
}
// The same with each row's bytes `row` (filter 0 added).
std::string png_of(unsigned w, unsigned h, char depth, char type, const std::string& row,
                   const std::string& extra = "") {
    std::string raw;
    // The row's length is not checked against the width, which lets a case supply too few pixels:
    // 4 bytes a row at width 2 in RGBA, where 8 are needed.
    for (unsigned y = 0; y < h; ++y) raw += '\0' + row;
    return png_with(w, h, depth, type, stored_zlib(raw), extra);
}

// What a call wrote to stderr.
template <typename F>
std::string stderr_of(F&& call) {
    // Works on the descriptor, so it also catches what a C library prints. This flush sends
    // earlier text to the real stderr; the one after the call gets the call's text into the
    // capture before stderr is put back.
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    call();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string out;
    // The duplicated descriptor shares its file position with `capture`, so writing left it at the
    // end.
    std::rewind(capture);
    // An int, so that a 0xFF byte is not taken for EOF.
    for (int c; (c = std::fgetc(capture)) != EOF;) out += static_cast<char>(c);
    std::fclose(capture);
    return out;
}

// Hostile pictures are refused with the game's one line and nothing else on
// stderr (the PNG library's own lines went there); a mere warning decodes.
TEST(PictureDecode, APngTheLibraryRefusesGivesOnlyTheGamesOwnLine) {
    const std::string rgba_row("\x0A\x14\x1E\x28\x0A\x14\x1E\x28", 8);
    const std::string good = png_of(2, 2, 8, 6, rgba_row);
    std::string bad_crc = good;
    bad_crc[bad_crc.find("IDAT") + 8] ^= 0x55;  // a byte of the pixels, the check left as it was
    // A zlib header, then a deflate block of the reserved type.
    const std::string bad_zlib = png_with(2, 2, 8, 6, std::string("\x78\x01\x07\x00\x00\x00", 6));
    struct Case {
        const char* name;
        std::string bytes;
        bool decoded;
    };
    // The last case keeps the chunk's first 15 bytes (length, type and 7 of data) and puts a wrong
    // check after them. A text chunk is not needed to draw the picture, so a fault in it costs
    // only the text.
    const Case cases[] = {
        {"a good picture", good, true},
        {"pixels that fail their check", bad_crc, false},
        {"a deflate stream that is not one", bad_zlib, false},
        {"a bit depth no PNG has", png_of(2, 2, 3, 6, rgba_row), false},
        {"a colour type no PNG has", png_of(2, 2, 8, 5, rgba_row), false},
        {"too few pixels", png_of(2, 4, 8, 6, rgba_row.substr(0, 4)), false},
        {"a text chunk with a bad keyword, a warning",
         png_of(2, 2, 8, 6, rgba_row, chunk("tEXt", std::string("\0x", 2))), true},
        {"a text chunk failing its check, a warning",
         png_of(2, 2, 8, 6, rgba_row, chunk("tEXt", std::string("Title\0x", 7)).substr(0, 15) + be32(1)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::optional<PictureData> p;
        // Silence is required in every case, the two warnings included. The result is assigned to
        // a variable outside the lambda so it can be checked once stderr is back.
        EXPECT_EQ(stderr_of([&] { p = decode_picture(c.bytes, 2048, why); }), "");
        EXPECT_EQ(p.has_value(), c.decoded) << why;
        if (p) {
            EXPECT_EQ(p->width, 2);
            EXPECT_EQ(p->rgba.at(3), 0x281E140Au);
        } else {
            EXPECT_TRUE(why.starts_with("the picture cannot be decoded: ")) << why;
            EXPECT_GT(why.size(), std::string("the picture cannot be decoded: ").size()) << "it says why";
            EXPECT_EQ(why.find('\n'), std::string::npos);
        }
    }
}

// Every kind of PNG comes out as 8-bit RGBA in memory order.
TEST(PictureDecode, EveryKindOfPngBecomesRgba) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t pixel;  // R, G, B, A in memory order
    };
    // Entry 0 is black and entry 1 the colour looked for, so a pixel of index 1 read wrongly would
    // show.
    const std::string palette = chunk("PLTE", std::string("\x00\x00\x00\x0A\x14\x1E", 6));
    // Kinds without alpha come out opaque, with FF on top, and grey is copied into all three
    // colours. A 16-bit sample keeps its high byte: 0AFF becomes 0A, where rounding to the nearest
    // would give 0B.
    const Case cases[] = {
        {"RGBA", png_of(1, 1, 8, 6, std::string("\x0A\x14\x1E\x28", 4)), 0x281E140Au},
        {"RGB", png_of(1, 1, 8, 2, std::string("\x0A\x14\x1E", 3)), 0xFF1E140Au},
        {"grey", png_of(1, 1, 8, 0, std::string("\x50", 1)), 0xFF505050u},
        {"grey and alpha", png_of(1, 1, 8, 4, std::string("\x50\x28", 2)), 0x28505050u},
        {"16-bit RGBA", png_of(1, 1, 16, 6, std::string("\x0A\xFF\x14\xFF\x1E\xFF\x28\xFF", 8)), 0x281E140Au},
        {"a palette", png_of(1, 1, 8, 3, std::string("\x01", 1), palette), 0xFF1E140Au},
        {"a palette with see-through entries",
         png_of(1, 1, 8, 3, std::string("\x01", 1), palette + chunk("tRNS", std::string("\x00\x28", 2))), 0x281E140Au},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        std::optional<PictureData> p = decode_picture(c.bytes, 2048, why);
        ASSERT_TRUE(p.has_value()) << why;
        ASSERT_EQ(p->rgba.size(), 1u);
        EXPECT_EQ(p->rgba[0], c.pixel);
    }
}

}  // namespace
}  // namespace qv
