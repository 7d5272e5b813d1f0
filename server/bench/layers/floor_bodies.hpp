#pragma once
// What every floor server of the connection-layer comparison serves: the
// leaderboard's three column texts, read once at start from the directory
// that nginx serves as static files, so all of them send the same bytes.
//   FLOOR SITE_DIR [TIMEOUT_SECONDS] [extra flags]
// Each prints "port N" once it listens on a port the system picked.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace qv::floor {

inline constexpr const char* column_paths[] = {"/Quorvex//Quorvex_Names.php", "/Quorvex//Quorvex_Character.php",
                                               "/Quorvex//Quorvex_Scores.php"};
inline constexpr const char* text_type = "text/plain; charset=utf-8";
// A request's body is read up to this size (the score server's own limit).
inline constexpr std::size_t body_limit = 64 * 1024;

// Path -> body; the file of "/Quorvex//X" is SITE_DIR/Quorvex/X, as nginx maps it.
inline std::map<std::string, std::string> read_bodies(const std::string& site) {
    std::map<std::string, std::string> bodies;
    for (std::string path : column_paths) {
        std::ifstream in(site + "/Quorvex/" + path.substr(path.rfind('/') + 1), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the column " + path + " under " + site);
        bodies[path] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return bodies;
}

inline void announce_port(unsigned port) {
    std::printf("port %u\n", port);
    std::fflush(stdout);
}

}  // namespace qv::floor
