// The outside links: the addresses they open and when.
#include <gtest/gtest.h>

#include "online/links.hpp"
#include "online/percent_encoding.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// Decodes %XX, to check that an encoded value gives the text back.
std::string percent_decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Two characters must follow the percent sign: in "%2C" the test is 2 < 3 and passes,
        // while a cut-off "%2" is copied as it stands. The two must be hex digits, as std::stoi
        // throws when it finds none.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the percent sign, three
            // characters in all.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(PercentEncoding, KeepsTheUnreservedCharactersAndDecodesBack) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"ANNA7", "ANNA7"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"two words", "two%20words"},
        {"&code=x", "%26code%3Dx"},
        {"https://play.google.com/store/apps/details?id=com.x",
         "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.x"},
        {"\xc3\xa9", "%C3%A9"},
    };
    // Both checks are needed: the round trip alone would also pass for an encoder that escaped
    // nothing, since the decoder copies plain characters through.
    for (const Case& c : cases) {
        EXPECT_EQ(percent_encode(c.text), c.encoded);
        EXPECT_EQ(percent_decode(percent_encode(c.text)), c.text);
    }
}

// Every reserved character is escaped, the plus sign too: a query value
// decoded as a form would read a bare "+" as a space.
TEST(PercentEncoding, EscapesThePlusAndEveryOtherReservedCharacter) {
    struct Case {
        char c;
        const char* encoded;
    };
    // The last entry tests the byte's sign: where char is signed, '\xff' is -1, and "%FF" comes
    // out only if the encoder treats it as the unsigned value 255.
    const Case reserved[] = {
        {'+', "%2B"}, {':', "%3A"},  {'/', "%2F"},    {'?', "%3F"},    {'#', "%23"},  {'[', "%5B"}, {']', "%5D"},
        {'@', "%40"}, {'!', "%21"},  {'$', "%24"},    {'&', "%26"},    {'\'', "%27"}, {'(', "%28"}, {')', "%29"},
        {'*', "%2A"}, {',', "%2C"},  {';', "%3B"},    {'=', "%3D"},    {'%', "%25"},  {' ', "%20"}, {'"', "%22"},
        {'<', "%3C"}, {'>', "%3E"},  {'\\', "%5C"},   {'^', "%5E"},    {'`', "%60"},  {'{', "%7B"}, {'|', "%7C"},
        {'}', "%7D"}, {'\n', "%0A"}, {'\x7f', "%7F"}, {'\xff', "%FF"},
    };
    for (const Case& c : reserved) {
        EXPECT_EQ(percent_encode(std::string(1, c.c)), c.encoded) << c.c;
        // Between two letters the escape must leave its neighbours alone, so '+' gives "a%2Bb".
        EXPECT_EQ(percent_encode("a" + std::string(1, c.c) + "b"), std::string("a") + c.encoded + "b") << c.c;
    }
    EXPECT_EQ(percent_encode("1+1=2"), "1%2B1%3D2");
}

TEST(Links, TheShareAddressCarriesTheEncodedMessageAndStoreAddressesAndTheBareTags) {
    FrontEndWorld w("gameover_score_screen");
    w.run();
    w.tap_on("obj_send_to_twitter_score_button");
    w.run(13);
    ASSERT_EQ(w.urls.opened.size(), 1u);
    const Settings& s = w.context().settings;
    // The store address has its own "?" and "=", so it is encoded whole in both places it appears;
    // left bare, they would mix with the share address's own query.
    std::string store = s.store_web + "/store/apps/details?id=" + s.package;
    EXPECT_EQ(w.urls.opened[0], s.share + "/intent/tweet?original_referer=" + percent_encode(store) +
                                    "&text=" + percent_encode(share_message) + "&url=" + percent_encode(store) +
                                    "&hashtags=Quorvex,game,Android,Vantorel");
    // The expectation above is built with percent_encode and share_message themselves, so a
    // mistake in either would stand on both sides and go unseen. This literal pins the actual
    // text.
    EXPECT_NE(w.urls.opened[0].find("&text=Playing%20my%20new%20cute%20game%20for%20android%20%2CQuorvex%21%21"),
              std::string::npos);
}

TEST(Links, EachButtonOpensItsPageOnceTwelveFramesAfterTheLastTap) {
    struct Case {
        const char* room;
        const char* button;
        // A pointer to member lets the table name a setting before any world exists; it is read
        // from that world's own settings with s.*c.expected.
        std::string Settings::*expected;  // null: the maker's games on the store
    };
    const Case cases[] = {
        {"main_screen", "obj_twiter_button", &Settings::twitter},
        {"main_screen", "obj_facebook_button", &Settings::facebook},
        {"gameover_score_screen", "obj_more_games_button", nullptr},
    };
    for (const Case& c : cases) {
        FrontEndWorld w(c.room);
        w.run();
        w.tap_on(c.button);
        w.run(5);
        w.tap_on(c.button);
        // By now at least 17 frames have passed since the first tap and still nothing is open, so
        // the second tap must have restarted the wait. The single frame after this opens the page,
        // and the one-element list shows that two taps open it only once.
        w.run(12);
        EXPECT_TRUE(w.urls.opened.empty()) << c.button;
        w.run();
        const Settings& s = w.context().settings;
        std::string expected = c.expected ? s.*c.expected : "market://search?q=pub:" + s.publisher;
        EXPECT_EQ(w.urls.opened, std::vector<std::string>{expected}) << c.button;
    }
}

TEST(Links, TheMoreGamesButtonShowsItsNormalPictureAgainOnceTheStoreOpens) {
    FrontEndWorld w("gameover_score_screen");
    w.run();
    w.tap_on("obj_more_games_button");
    w.run(2);
    // The pointer is kept across the frames that follow, so the button must outlive the opening of
    // the link.
    const Instance* b = w.first("obj_more_games_button");
    EXPECT_EQ(b->sprite_index, w.engine().sprite("spr_more_games_button_off"));
    // With the two frames before, this makes 14 since the tap, past the thirteenth, in which the
    // test above sees the page open.
    w.run(12);
    EXPECT_EQ(b->sprite_index, w.engine().sprite("spr_more_games_button"));
}

}  // namespace
}  // namespace qv::test
