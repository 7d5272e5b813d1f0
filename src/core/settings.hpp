#pragma once
// The addresses of the outside services and the score server's access code:
// settings, not code. The values ship in the assets' settings.ini; a player or
// packager overrides them in the user's settings file or by flags.
#include <string>

namespace qv {

struct Settings {
    // The maker's web server: scores, leaderboard, banner (scheme and host, no
    // trailing '/'); empty in the settings file: the score server bundled with the game.
    std::string server;
    std::string access_code;  // sent with every score; never printed, logged or traced
    std::string package;      // the app's store identifier
    std::string publisher;    // the publisher's name as the store lists it
    std::string twitter;      // the maker's profile
    std::string facebook;     // the maker's page
    std::string store_web;    // the store's website (scheme and host)
    std::string share;        // the share site (scheme and host)
    bool offline = false;     // send nothing at all
};

}  // namespace qv
