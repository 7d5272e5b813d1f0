/*
 * Builds a submission's address, numbers through whole_number and texts through percent_encode,
 * and posts it with an empty body.
 */
#include "online/score_submission.hpp"

#include <cmath>
#include <cstdio>

#include "online/percent_encoding.hpp"

namespace qv {

std::string whole_number(double v) {
    char buf[32];
    // The fraction is cut first because "%.0f" alone rounds: 987.9 must give 987, not 988. NaN and
    // the infinities become 0.
    std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(v) ? std::trunc(v) : 0.0);
    return buf;
}

std::string score_address(const std::string& server, double game, double score, const std::string& code,
                          const std::string& name, const std::string& fruit) {
    return server + submit_path + "?game" + whole_number(game) + "&score=" + whole_number(score) +
           "&code=" + percent_encode(code) + "&name=" + percent_encode(name) + "&game=" + percent_encode(fruit);
}

void Send_Score_online(Engine& e, const std::string& server, double game, double score, const std::string& code,
                       const std::string& name, const std::string& fruit) {
    e.http_post(score_address(server, game, score, code, name, fruit), "");
}

}  // namespace qv
