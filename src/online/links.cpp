/*
 * Joins addresses from the settings and fixed parts without encoding anything. The share button
 * therefore encodes its message and links once, at creation, and its action only joins the stored
 * parts.
 */
#include "online/links.hpp"

#include "online/percent_encoding.hpp"

namespace qv {

std::string store_page_address(const Settings& s) { return "market://details?id=" + s.package; }

std::string maker_games_address(const Settings& s) { return "market://search?q=pub:" + s.publisher; }

std::string store_web_address(const Settings& s) { return s.store_web + "/store/apps/details" + "?id=" + s.package; }

// The parts go in as given, so they must arrive encoded: a raw "&" in the message would end its
// value there.
std::string share_address(const Settings& s, const std::string& referrer, const std::string& message,
                          const std::string& url, const std::string& tags) {
    return s.share + "/intent/tweet" + "?original_referer=" + referrer + "&text=" + message + "&url=" + url +
           "&hashtags=" + tags;
}

void ShareButton::on_create() {
    const Settings& s = context().settings;
    referrer = percent_encode(store_web_address(s));
    message = percent_encode(share_message);
    url = percent_encode(store_web_address(s));
    // Letters and commas only, so the tags go in unencoded.
    tags = share_tags;
}

void ShareButton::act() { engine().open_url(share_address(context().settings, referrer, message, url, tags)); }

}  // namespace qv
