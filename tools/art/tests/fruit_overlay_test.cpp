// The fruit pictures: the happy overlay, the poses and the faces in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "art_fixture.hpp"
#include "fruit_drawing.hpp"

namespace art::test {

// The happy overlay is drawn over the resting body and over the jump images,
// whose face sits lower: it must hide both faces inside the body's outline.
TEST(HappyOverlay, HidesTheRestingAndTheJumpingFacesAndStaysOnTheBody) {
    struct Case {
        Expression face;
        double drop;
    };
    const Case cases[] = {
        {Expression::normal, 0},
        {Expression::excited, jump_face_drop - 0.5},
        {Expression::excited, jump_face_drop},
        {Expression::excited, jump_face_drop + 0.5},
    };
    for (const FruitLook& look : fruit_looks) {
        SCOPED_TRACE(std::string(look.stem));
        Image body(64, 64), inside(64, 64);
        draw_fruit(Pen(body), look, Pose{}, Expression::normal);
        {
            Pen pen(inside);
            look.body_path(pen);
            cairo_fill(pen);
        }
        for (double pulse : {0.0, 0.5, 1.0}) {
            Image overlay(64, 64);
            draw_happy_overlay(Pen(overlay), look, pulse);
            for (const Case& c : cases) {
                Image face(64, 64);
                {
                    Pen pen(face);
                    cairo_translate(pen, 0, c.drop);
                    draw_face(pen, look, c.face);
                }
                int showing = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        showing +=
                            face.alpha_at(x, y) > 0 && inside.alpha_at(x, y) == 255 && overlay.alpha_at(x, y) < 255;
                EXPECT_EQ(showing, 0) << "pixels of expression " << static_cast<int>(c.face) << " lowered by " << c.drop
                                      << " show through";
            }
            int off_body = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) off_body += overlay.alpha_at(x, y) > 0 && body.alpha_at(x, y) == 0;
            EXPECT_EQ(off_body, 0) << "pixels painted off the body";
        }
    }
}

// Squash and stretch must never push the fruit out of its 64 x 64 box.
TEST(FruitPoses, StayInsideTheBox) {
    for (const FruitLook& look : fruit_looks) {
        SCOPED_TRACE(std::string(look.stem));
        for (Pose pose : {Pose{}, Pose{1.15, 9, 8.5}, Pose{0.96, -1}}) {
            Image img(66, 66);
            {
                Pen pen(img);
                cairo_translate(pen, 1, 1);  // a one-pixel frame catches anything that leaves the box
                draw_fruit(pen, look, pose, Expression::excited);
            }
            int outside = 0;
            for (int i = 0; i < 66; ++i)
                outside += (img.alpha_at(i, 0) > 0) + (img.alpha_at(i, 65) > 0) + (img.alpha_at(0, i) > 0) +
                           (img.alpha_at(65, i) > 0);
            EXPECT_EQ(outside, 0) << "pixels outside the box in pose " << pose.sx << " wide, top " << pose.top_drop
                                  << " down";
        }
    }
}

// The resting loop plays faster than one image a frame: an image with closed
// eyes would show as constant blinking, so the white above each pupil shows
// in every image.
TEST_F(AllSprites, TheRestingLoopNeverClosesTheEyes) {
    auto white_near = [](const Image& img, int cx, int cy) {
        cairo_surface_flush(img.surface());
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) {
                std::uint32_t argb;
                std::memcpy(&argb,
                            cairo_image_surface_get_data(img.surface()) +
                                y * cairo_image_surface_get_stride(img.surface()) + x * 4,
                            sizeof argb);
                if (((argb >> 16) & 0xff) > 230 && ((argb >> 8) & 0xff) > 230 && (argb & 0xff) > 230) return true;
            }
        return false;
    };
    for (const FruitLook& look : fruit_looks) {
        const SpriteArt* rest = find_sprite(sprites(), "spr_" + std::string(look.stem) + "_normal");
        ASSERT_NE(rest, nullptr);
        for (size_t i = 0; i < rest->images.size(); ++i)
            for (double side : {-1.0, 1.0}) {
                const int ex = static_cast<int>(look.face_x + side * 8.5 + 0.5);
                const int above_pupil = static_cast<int>(look.face_y - 3 - 5.5);
                EXPECT_TRUE(white_near(rest->images[i], ex, above_pupil)) << look.stem << " image " << i;
            }
    }
}

}  // namespace art::test

namespace art::test {

// Worn glasses are centred on one picture row of each fruit, and a hat rests
// on its top; in the jump state both come 8 pixels down. So the eyes must sit
// on that row at rest and 8 lower in every jump image, and the top must drop
// as much.
TEST_F(AllSprites, EyesAndTopSitWhereTheAccessoriesAreWorn) {
    struct Case {
        const char* stem;
        double lens_row;  // the glasses' centre at rest
    };
    const Case cases[] = {{"apple", 34}, {"lemon", 34},  {"strawberry", 37}, {"pear", 34},
                          {"peach", 34}, {"orange", 34}, {"watermelon", 34}};
    // The middle of the white of the right eye, between its highest and its
    // lowest pure white pixel: the pupil's gaze does not move it.
    auto eye_row = [](const Image& img, double face_x) {
        cairo_surface_flush(img.surface());
        const unsigned char* data = cairo_image_surface_get_data(img.surface());
        const int stride = cairo_image_surface_get_stride(img.surface());
        int lowest = -1, highest = 64;
        for (int y = 16; y < 60; ++y)
            for (int x = static_cast<int>(face_x) + 6; x <= static_cast<int>(face_x) + 11; ++x) {
                std::uint32_t argb;
                std::memcpy(&argb, data + y * stride + x * 4, sizeof argb);
                if ((argb >> 24) == 255 && ((argb >> 16) & 0xff) > 235 && ((argb >> 8) & 0xff) > 235 &&
                    (argb & 0xff) > 235) {
                    highest = std::min(highest, y);
                    lowest = std::max(lowest, y);
                }
            }
        return (highest + lowest) / 2.0;
    };
    auto top_row = [](const Image& img) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (img.alpha_at(x, y) > 128) return y;
        return 64;
    };
    for (const Case& c : cases) {
        const FruitLook* look = nullptr;
        for (const FruitLook& l : fruit_looks)
            if (l.stem == c.stem) look = &l;
        ASSERT_NE(look, nullptr) << c.stem;
        const SpriteArt* rest = find_sprite(sprites(), "spr_" + std::string(c.stem) + "_normal");
        const SpriteArt* jump = find_sprite(sprites(), "spr_" + std::string(c.stem) + "_jump_animation");
        ASSERT_TRUE(rest && jump) << c.stem;
        const int rest_top = top_row(rest->images[0]);
        EXPECT_NEAR(eye_row(rest->images[0], look->face_x), c.lens_row, 1.5) << c.stem << " at rest";
        for (size_t i = 0; i < jump->images.size(); ++i) {
            EXPECT_NEAR(eye_row(jump->images[i], look->face_x), c.lens_row + 8, 1.5) << c.stem << " jump image " << i;
            EXPECT_NEAR(top_row(jump->images[i]) - rest_top, 8, 1.5) << c.stem << " jump image " << i;
        }
    }
}

}  // namespace art::test
