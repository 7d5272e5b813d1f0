/*
 * Shows a downloaded picture until it is followed or closed, then hands over to the tap-to-start
 * area. The download starts at creation, and its result is matched by request id. Both ways out
 * clear vantorel_ads, which makes a later creation skip the banner, and both remove the banner
 * together with its close button.
 */
#include "online/banner.hpp"

namespace qv {

namespace {

constexpr int ad_timer = 1;
constexpr int ad_delay = 12;

// Any ads_select but 2 means banner 1: with ".png", 2 ends in ads2.png and 0 in ads1.png.
std::string banner_address(const std::string& server, double ads_select, const char* extension) {
    return server + "/ads_banner/Ads_android/quorvex/ads" + (ads_select == 2 ? "2" : "1") + extension;
}

}  // namespace

std::string banner_image_address(const std::string& server, double ads_select) {
    return banner_address(server, ads_select, ".png");
}

std::string banner_page_address(const std::string& server, double ads_select) {
    return banner_address(server, ads_select, ".php");
}

void VantorelAds::on_create() {
    Engine& e = engine();
    async_image = e.load_image(banner_image_address(context().settings.server, globals().ads_select));
    if (globals().vantorel_ads == 0) {
        // Already dealt with in this launch: straight on to the tap-to-start area.
        e.create(ids().obj_tap_to_start_collision, 0, 0);
        e.destroy(*this);
        e.for_each(ids().obj_close_ads_vantorel_button, [&e](Instance& b) { e.destroy(b); });
        // Leaving here keeps the ad timer from being set on an instance already destroyed.
        return;
    }
    timer[ad_timer] = ad_delay;
}

void VantorelAds::on_timer(int n) {
    // Timer 1 is the banner's own; other numbers must reach the base class or its timers go
    // unhandled.
    if (n == ad_timer)
        engine().ads_trigger("main_menu");
    else
        DelayedButton::on_timer(n);
}

void VantorelAds::on_image_loaded(RequestId id, int status, SpriteId sprite) {
    // -1 means nothing is pending, so it is ruled out before the ids are compared.
    if (async_image < 0 || id != static_cast<RequestId>(async_image)) return;
    // The picture becomes the banner, and so also the area that takes its taps.
    if (status >= 0) sprite_index = sprite;
    // Cleared after a failure too; the banner then keeps the picture it had.
    async_image = -1;
}

void VantorelAds::on_draw() {
    Engine& e = engine();
    e.draw_sprite(sprites().spr_ad_game_Vt, image_index, x, y);
    e.draw_sprite(sprites().spr_ads_loading, image_index, x + 240, y + 3500);
    e.draw_sprite(sprite_index, image_index, x, y);
}

void VantorelAds::act() {
    Engine& e = engine();
    globals().vantorel_ads = 0;
    e.open_url(banner_page_address(context().settings.server, globals().ads_select));
    e.create(ids().obj_tap_to_start_collision, 0, 0);
    e.for_each(ids().obj_close_ads_vantorel_button, [&e](Instance& b) { e.destroy(b); });
    e.destroy(*this);
}

void CloseAdsButton::act() {
    Engine& e = engine();
    globals().vantorel_ads = 0;
    e.create(ids().obj_tap_to_start_collision, 0, 0);
    e.for_each(ids().obj_vantorel_ads, [&e](Instance& b) { e.destroy(b); });
    e.destroy(*this);
}

}  // namespace qv
