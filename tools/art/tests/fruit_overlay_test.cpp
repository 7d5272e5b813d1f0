// The happy overlay is drawn over a fruit body: it must hide whatever face
// the body shows and paint nothing outside the body.
#include <gtest/gtest.h>

#include <string>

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
            for (Expression e : {Expression::normal, Expression::blink, Expression::excited}) {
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
        for (Pose pose : {Pose{}, Pose{1.15, 0.85}, Pose{0.92, 1.06}}) {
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
            EXPECT_EQ(outside, 0) << "pixels outside the box in pose " << pose.sx << " x " << pose.sy;
        }
    }
}

}  // namespace art::test
