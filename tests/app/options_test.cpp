// Numbers on the command line are parsed strictly: no sign, no wrap-around,
// no empty text; the error quotes what the user typed.
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Feeds argument lists to parse_options in-process and checks either the parsed values or the
// refusal. This helper puts a program name in front, as a real argv has, and passes pointers into
// its own copy of the strings, which lives until the call returns. One test takes values at the
// ends of the allowed ranges, the other values just outside them or malformed.
ParseResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvex");
    std::vector<const char*> argv;
    // Runs after the insert above, which moves the strings and would leave earlier pointers
    // dangling.
    for (const auto& a : args) argv.push_back(a.c_str());
    return parse_options(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionNumbers, SeedsAndFrameCountsInRangeAreTaken) {
    // The largest values allowed: 2^64-1 for the seed and 1000000000 for the frame count.
    ParseResult r = parse({"--headless", "--seed", "18446744073709551615", "--frames", "1000000000"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(*r.options->seed, 18446744073709551615ull);
    EXPECT_EQ(*r.options->frames, 1000000000);
    // The smallest values allowed. Frames count from 0, so a run of one frame can still be shot at
    // frame 0.
    r = parse({"--headless", "--seed", "0", "--frames", "1", "--screenshot", "0:a.png"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(*r.options->seed, 0u);
    EXPECT_EQ(r.options->screenshots.at(0).frame, 0);
}

TEST(OptionNumbers, BadNumbersAreOneLineQuotingTheText) {
    // As a number this is above the largest double, about 1.8e308. Its error shows 80 digits and
    // counts the other 229.
    const std::string huge(309, '9');
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits. The strtoull family would
    // take -1, a leading space or plus, and the 5 of 5x, so these cases pin the stricter rule.
    const Case cases[] = {
        {{"--seed", "-1"}, "quorvex: --seed must be a whole number from 0 to 2^64-1, got '-1'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--seed", ""}, "got ''"},
        {{"--seed", " 5"}, "got ' 5'"},
        {{"--seed", "+5"}, "got '+5'"},
        {{"--seed", "5x"}, "got '5x'"},
        {{"--seed", "1e3"}, "got '1e3'"},
        {{"--frames", "18446744073709551616"},
         "quorvex: --frames must be a whole number from 1 to 1000000000, got '18446744073709551616'"},
        // A long value is quoted by its first 80 characters and the count of the rest.
        {{"--frames", huge},
         "got '" + huge.substr(0, 80) + "... (" + std::to_string(huge.size() - 80) + " more bytes)'"},
        {{"--frames", "1000000001"}, "got '1000000001'"},
        {{"--frames", "0"}, "got '0'"},
        {{"--frames", "-5"}, "got '-5'"},
        {{"--frames", "2.5"}, "got '2.5'"},
        {{"--screenshot", "-1:a.png"}, "--screenshot needs FRAME:PATH, got -1:a.png"},
        {{"--screenshot", "99999999999999999999:a.png"}, "--screenshot needs FRAME:PATH"},
        {{"--screenshot", "5:"}, "--screenshot needs FRAME:PATH"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ParseResult r = parse(args);
        EXPECT_FALSE(r.options) << c.args.at(1);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.message.find(c.error), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace qv
