#include "leaderboard_page.hpp"

namespace qv::server {

namespace {

// Names and fruits are checked on the way in; escaping keeps the page sound
// even for a database filled by other hands.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A score a verifier played again is marked, with a link to watch its run
// in the browser build.
std::string verified_cell(const Standing& s) {
    if (s.verified_run == 0) return "<td></td>";
    std::string id = std::to_string(s.verified_run);
    return "<td class=\"v\">&#10003; verified &middot; <a href=\"/?replay=" + id + "\">watch</a></td>";
}

}  // namespace

std::string leaderboard_page(const std::vector<Standing>& standings) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Quorvex leaderboard</title>\n"
        "<style>body{font-family:sans-serif;margin:2em}td,th{padding:0.2em 1em;text-align:left}"
        "td.n{text-align:right}td.v{color:#1a7f37}</style></head>\n<body>\n<h1>Quorvex leaderboard</h1>\n";
    if (standings.empty()) return page + "<p>No scores yet.</p>\n</body>\n</html>\n";
    page += "<table>\n<tr><th>Rank</th><th>Name</th><th>Fruit</th><th>Score</th></tr>\n";
    for (size_t i = 0; i < standings.size(); ++i) {
        const Standing& s = standings[i];
        page += "<tr><td class=\"n\">" + std::to_string(i + 1) + "</td><td>" + escaped(s.name) + "</td><td>" +
                escaped(s.fruit) + "</td><td class=\"n\">" + std::to_string(s.score) + "</td>" + verified_cell(s) +
                "</tr>\n";
    }
    return page + "</table>\n</body>\n</html>\n";
}

}  // namespace qv::server
