// The promotional banner's picture download and landing page.
#include <gtest/gtest.h>

#include "online/banner.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// Setting ads_select before the loading screen runs fixes which of the two banners is used: 1 must
// give ads1.png and ads1.php, 2 must give ads2.png and ads2.php.
TEST(Banner, TheRolledBannerIsDownloadedAndItsLandingPageOpened) {
    for (double select : {1.0, 2.0}) {
        FrontEndWorld w("loading_screen");
        w.globals().ads_select = select;
        w.run_until_room("main_screen");
        std::string n = select == 1 ? "1" : "2";
        const std::string& server = w.context().settings.server;
        // An ASSERT, because the next lines index the first request and would read past an empty
        // list.
        ASSERT_EQ(w.http.requests.size(), 1u);
        EXPECT_EQ(w.http.requests[0].method, "IMAGE");
        EXPECT_EQ(w.http.requests[0].url, server + "/ads_banner/Ads_android/quorvex/ads" + n + ".png");
        w.run();
        w.tap_on("obj_vantorel_ads");
        w.run(13);
        EXPECT_EQ(w.urls.opened, std::vector<std::string>{server + "/ads_banner/Ads_android/quorvex/ads" + n + ".php"});
    }
}

TEST(Banner, ALoadedPictureBecomesTheBannerAndAFailureOrAnotherReplyChangesNothing) {
    FrontEndWorld w("main_screen");
    auto* banner = w.first_as<VantorelAds>("obj_vantorel_ads");
    SpriteId own = banner->sprite_index;
    RequestId id = w.http.requests.at(0).id;
    // Status 0 and a real size make this a successful picture, so only the comparison of request
    // ids can keep the banner from taking it.
    w.http.picture(id + 7, 0, 10, 10);  // not the banner's
    w.run();
    EXPECT_EQ(banner->sprite_index, own);
    EXPECT_EQ(banner->async_image, id);
    w.http.picture(id, -1, 0, 0);  // the download failed
    w.run();
    EXPECT_EQ(banner->sprite_index, own);
    EXPECT_EQ(banner->async_image, -1);

    // A second world is needed because the failure above set async_image to -1, which leaves the
    // first banner with no pending request to answer.
    FrontEndWorld loaded("main_screen");
    auto* b = loaded.first_as<VantorelAds>("obj_vantorel_ads");
    loaded.http.picture(loaded.http.requests.at(0).id, 0, 300, 200);
    loaded.run();
    ASSERT_NE(b->sprite_index, own);
    const Sprite& picture = loaded.engine().sprites().get(b->sprite_index);
    EXPECT_EQ(picture.width, 300);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(loaded.engine().box(*b).right - loaded.engine().box(*b).left, 300) << "its taps land on the picture";
    loaded.canvas.begin_frame();
    b->on_draw();
    // The draw follows a fresh begin_frame, so the three blits counted are the banner's own; the
    // ASSERT also guards index 2 below.
    ASSERT_EQ(loaded.canvas.blits().size(), 3u) << "placeholder, loading indicator, picture";
    EXPECT_NE(loaded.canvas.blits()[2].picture, 0) << "the picture is drawn last, from the downloaded image";
    EXPECT_EQ(loaded.canvas.blits()[2].dst_x, b->x);
}

}  // namespace
}  // namespace qv::test
