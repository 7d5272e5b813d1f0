/*
 * Posts a run's packed replay, with the details of the run in the query.
 */
#include "online/replay_submission.hpp"

#include "online/percent_encoding.hpp"
#include "online/score_submission.hpp"

namespace qv {

std::string replay_address(const std::string& server, double score, const std::string& code, const std::string& name,
                           const std::string& fruit) {
    // The three texts are encoded so that they stay single values: a name "A&B" becomes A%26B
    // instead of starting a new parameter.
    return server + replay_path + "?score=" + whole_number(score) + "&code=" + percent_encode(code) +
           "&name=" + percent_encode(name) + "&game=" + percent_encode(fruit);
}

void send_run_replay(Engine& e, const std::string& server, double score, const std::string& code,
                     const std::string& name, const std::string& fruit, const std::string& packed_replay) {
    if (packed_replay.empty()) return;
    e.http_post(replay_address(server, score, code, name, fruit), packed_replay);
}

}  // namespace qv
