// The happy overlay is drawn over a fruit body: it must hide whatever face
// the body shows and paint nothing outside the body.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "art_fixture.hpp"
#include "fruit_drawing.hpp"

namespace art::test {

TEST(HappyOverlay, HidesTheRestingFacesAndStaysOnTheBody) {
    for (const FruitLook& look : fruit_looks) {
        SCOPED_TRACE(std::string(look.stem));
        Image body(64, 64);
        draw_fruit(Pen(body), look, Pose{}, Expression::normal);
        for (double pulse : {0.0, 0.5, 1.0}) {
            Image overlay(64, 64);
            draw_happy_overlay(Pen(overlay), look, pulse);
            for (Expression e : {Expression::normal, Expression::excited}) {
                Image face(64, 64);
                draw_face(Pen(face), look, e);
                int showing = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) showing += face.alpha_at(x, y) > 0 && overlay.alpha_at(x, y) < 255;
                EXPECT_EQ(showing, 0) << "pixels of expression " << static_cast<int>(e) << " show through";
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
            EXPECT_EQ(outside, 0) << "pixels outside the box in pose " << pose.sx << " wide, top " << pose.top_drop << " down";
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
                std::memcpy(&argb, cairo_image_surface_get_data(img.surface()) +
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
