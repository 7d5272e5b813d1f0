#pragma once
// The promotional banner of the title screen, once per launch: its picture
// comes from the maker's web server; a tap follows it to its landing page and
// the close button dismisses it. Either way the title screen goes on to its
// tap-to-start area, which the banner holds back while it shows.
#include <string>

#include "core/delayed_button.hpp"

namespace qv {

// The picture and landing page of banner 1 or 2 on the maker's web server.
std::string banner_image_address(const std::string& server, double ads_select);
std::string banner_page_address(const std::string& server, double ads_select);

// obj_vantorel_ads
class VantorelAds : public DelayedButton {
public:
    double async_image = -1;  // the pending download, -1 once its result came
    QV_FIELDS(async_image)

    void on_create() override;
    void on_timer(int n) override;
    void on_image_loaded(RequestId id, int status, SpriteId sprite) override;
    void on_draw() override;

protected:
    void act() override;
};

// obj_close_ads_vantorel_button
class CloseAdsButton : public DelayedButton {
protected:
    void act() override;
};

}  // namespace qv
