#pragma once
// The buttons that leave the game for an outside page, and the addresses they
// open. Hosts and identifiers are settings; schemes, paths and query keys are fixed.
#include <array>
#include <string>

#include "core/delayed_button.hpp"
#include "core/settings.hpp"

namespace qv {

std::string store_page_address(const Settings& s);   // market://details?id=PACKAGE
std::string maker_games_address(const Settings& s);  // market://search?q=pub:PUBLISHER
std::string store_web_address(const Settings& s);    // STORE_WEB/store/apps/details?id=PACKAGE

inline constexpr const char* share_message = "Playing my new cute game for android ,Quorvex!! download here:";
inline constexpr const char* share_tags = "Quorvex,game,Android,Vantorel";

// The share page's address from its four parts, in the fixed order.
std::string share_address(const Settings& s, const std::string& referrer, const std::string& message,
                          const std::string& url, const std::string& tags);

// obj_twiter_button and obj_facebook_button: open the maker's profile or page.
struct LinkButtonKind {
    const char* type;
    const char* sprite;
    std::string Settings::*address;
};

inline constexpr std::array<LinkButtonKind, 2> link_button_kinds{{
    {"obj_twiter_button", "spr_twiter_button", &Settings::twitter},
    {"obj_facebook_button", "spr_facebook_button", &Settings::facebook},
}};

class LinkButton : public DelayedButton {
public:
    explicit LinkButton(const LinkButtonKind& kind) : kind_(&kind) {}

protected:
    void act() override { engine().open_url(context().settings.*kind_->address); }

private:
    const LinkButtonKind* kind_;
};

// obj_send_to_twitter_score_button: opens the share page recommending the game.
class ShareButton : public DelayedButton {
public:
    std::string referrer, message, url, tags;  // made once, at the creation
    QV_FIELDS(referrer, message, url, tags)
    void on_create() override;

protected:
    void act() override;
};

// obj_rating_game_button: the rating dialog's button to the game's store page.
class RatingGameButton : public PressingButton {
public:
    RatingGameButton() : PressingButton(&SpriteIds::spr_rating_game_button_pressed) {}
    void on_step() override { anchor_to_view(*this, 27, 511); }

protected:
    void act() override { engine().open_url(store_page_address(context().settings)); }
};

}  // namespace qv
