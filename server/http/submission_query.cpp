/*
 * Turns the query of a request target into a checked submission, or into a refusal with a status
 * and a reason. Both readers cut the query at its ampersands, check the number of pieces and pass
 * them to one shared routine, which differs between them only in where the keyed pieces start.
 * Order is strict: each key must stand at its own position. The pieces are views into the target,
 * and strings are copied only for the accepted result.
 */
#include "submission_query.hpp"

#include <algorithm>
#include <vector>

#include "access_code.hpp"

namespace qv::server {

namespace {

// The game number: this game is number 1.
constexpr std::string_view game_piece = "game1";

// The keys of pieces 2 to 5, in their order.
constexpr std::array<std::string_view, 4> keys = {"score=", "code=", "name=", "game="};

// Empty pieces are kept: "a&&b" gives three and an empty query gives one. A stray ampersand
// therefore changes the count, and the callers refuse it.
std::vector<std::string_view> split(std::string_view query) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t amp = query.find('&', start);
        pieces.push_back(query.substr(start, amp == std::string_view::npos ? query.npos : amp - start));
        if (amp == std::string_view::npos) return pieces;
        start = amp + 1;
    }
}

Refusal bad(std::string reason) { return {400, std::move(reason)}; }

}  // namespace

bool is_player_name(std::string_view name) {
    // Tested first because this name is in lower case and would fail the A-Z check below.
    if (name == unnamed_player) return true;
    if (name.empty() || name.size() > max_name_length) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool is_fruit_name(std::string_view fruit) {
    return std::find(fruit_names.begin(), fruit_names.end(), fruit) != fruit_names.end();
}

std::int64_t parse_score(std::string_view text) {
    // Nine digits at most keep the sum below overflow; the range decides the rest.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return -1;
    std::int64_t v = 0;
    // "987" builds up as 9, 98, 987. A sign, blank or point ends it with -1, and "0" gets through
    // the loop but fails the range.
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v >= min_score && v <= max_score ? v : -1;
}

namespace {

// The four keyed pieces, score, code, name and fruit, from `first` on.
std::variant<Submission, Refusal> read_keyed(const std::vector<std::string_view>& pieces, size_t first,
                                             std::string_view access_code) {
    std::array<std::string_view, keys.size()> values;
    // first is 1 when a game piece leads and 0 for a replay. The caller must have checked that
    // four pieces follow from there, as they are indexed unchecked.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!pieces[first + i].starts_with(keys[i]))
            return bad("query piece " + std::to_string(first + i + 1) + " is not " +
                       std::string(keys[i].substr(0, keys[i].size() - 1)));
        values[i] = pieces[first + i].substr(keys[i].size());
    }
    auto [score_text, code, name, fruit] = values;
    // The code is checked before the other values, so a wrong one gets 403 whatever the score,
    // name or fruit. A missing or misplaced key has already returned 400 by then.
    if (!access_code_matches(code, access_code)) return Refusal{403, "wrong access code"};
    std::int64_t score = parse_score(score_text);
    if (score < 0)
        return bad("score is not a whole number from " + std::to_string(min_score) + " to " +
                   std::to_string(max_score));
    if (!is_player_name(name)) return bad("name is not 1 to " + std::to_string(max_name_length) + " of A-Z and 0-9");
    if (!is_fruit_name(fruit)) return bad("unknown fruit");
    return Submission{std::string(name), std::string(fruit), score};
}

}  // namespace

std::variant<Submission, Refusal> read_submission(std::string_view target, std::string_view access_code) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return bad("no query");
    std::vector<std::string_view> pieces = split(target.substr(q + 1));
    // This count must come before any piece is indexed, here and in the shared routine.
    if (pieces.size() != 1 + keys.size()) return bad("expected five query pieces");
    if (pieces[0] != game_piece) return bad("unknown game");
    return read_keyed(pieces, 1, access_code);
}

std::variant<Submission, Refusal> read_replay_submission(std::string_view target, std::string_view access_code) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return bad("no query");
    std::vector<std::string_view> pieces = split(target.substr(q + 1));
    // Four, not five: the replay form has no leading game piece, so its keyed pieces start at 0.
    if (pieces.size() != keys.size()) return bad("expected four query pieces");
    return read_keyed(pieces, 0, access_code);
}

}  // namespace qv::server
