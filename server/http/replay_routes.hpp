#pragma once
// The routes of verified runs: a run's replay taken at once (202) and queued
// for the verifiers, a name's runs with their state as JSON, and the replay
// of a verified run for the page to play.
//   POST /Quorvex/Quorvex_sendreplay.php?score=S&code=C&name=N&game=F   the packed replay as the body
//   GET  /Quorvex/runs?name=N [{"id":..,"score":..,"fruit":..,"state":..,"reason":..}] GET  /replay/ID the packed
//   replay of a verified run
#include <optional>
#include <string>

#include "../store/replay_store.hpp"
#include "http_message.hpp"

namespace qv::server {

// The largest replay body taken: a run of the longest length a verifier plays,
// steered on every frame, packs well below it.
inline constexpr size_t max_replay_body = 256 * 1024;
inline constexpr const char* runs_path = "/Quorvex/runs";
inline constexpr const char* watch_path = "/replay/";

class ReplayRoutes {
public:
    ReplayRoutes(ReplayStore& store, std::string access_code) : store_(store), access_code_(std::move(access_code)) {}
    // The reply to a request on one of these routes, nothing for any other;
    // each reads or writes the database.
    std::optional<HttpResponse> answer(const HttpRequest& req);
    // Whether the request is the replay POST, the one request that has a body.
    static bool is_replay_post(const HttpRequest& req);

private:
    HttpResponse receive(const HttpRequest& req);
    HttpResponse runs(const HttpRequest& req);
    HttpResponse watch(const std::string& number);

    ReplayStore& store_;
    std::string access_code_;
};

}  // namespace qv::server
