// The score submission's address: the form the score server reads.
#include <gtest/gtest.h>

#include "online/score_submission.hpp"

namespace qv {
namespace {

TEST(ScoreSubmission, TheQueryHasItsFivePiecesInOrderAndNothingCanBeAddedToIt) {
    struct Case {
        double score;
        const char* name;
        const char* fruit;
        const char* query;
    };
    const Case cases[] = {
        {987, "ANNA7", "SBerry", "?game1&score=987&code=abcde123456&name=ANNA7&game=SBerry"},
        {0, "error", "Apple", "?game1&score=0&code=abcde123456&name=error&game=Apple"},
        {12345678, "Z9", "WMelon", "?game1&score=12345678&code=abcde123456&name=Z9&game=WMelon"},
        // A hand-edited save file's name stays one value.
        {5, "A&code=x", "Pear", "?game1&score=5&code=abcde123456&name=A%26code%3Dx&game=Pear"},
        {5, "B C#", "Pear", "?game1&score=5&code=abcde123456&name=B%20C%23&game=Pear"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score_address("http://scores.example", 1, c.score, "abcde123456", c.name, c.fruit),
                  std::string("http://scores.example/Quorvex/Quorvex_sendscore.php") + c.query);
}

}  // namespace
}  // namespace qv
