/*
 * Checks the count of places held per address. take returns a Place that tests true when granted
 * and gives its count back when destroyed, so the vector keeps places held and shrinking it frees
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/http/address_connections.hpp"

namespace qv::server {
namespace {

TEST(AddressConnections, EachAddressHoldsItsCapAndGetsPlacesBack) {
    AddressConnections counts(2);
    std::vector<AddressConnections::Place> held;
    held.push_back(counts.take("10.0.0.1"));
    held.push_back(counts.take("10.0.0.1"));
    EXPECT_TRUE(held[0] && held[1]);
    // The refused Place dies with this statement; the count of 2 below shows that its end gives
    // nothing back.
    EXPECT_FALSE(counts.take("10.0.0.1"));
    EXPECT_TRUE(counts.take("10.0.0.2"));  // another address is counted apart
    EXPECT_EQ(counts.held("10.0.0.1"), 2u);
    // A refusal holds nothing, and a place that goes frees one.
    held.pop_back();
    EXPECT_EQ(counts.held("10.0.0.1"), 1u);
    EXPECT_TRUE(counts.take("10.0.0.1"));
    held.clear();
    EXPECT_EQ(counts.held("10.0.0.1"), 0u);
    EXPECT_EQ(counts.held("10.0.0.2"), 0u);
}

TEST(AddressConnections, ACapOfZeroRefusesNothing) {
    AddressConnections counts(0);
    std::vector<AddressConnections::Place> held;
    for (int i = 0; i < 1000; ++i) held.push_back(counts.take("10.0.0.1"));
    for (const auto& p : held) EXPECT_TRUE(p);
    // With no cap, even 1000 live places are not counted.
    EXPECT_EQ(counts.held("10.0.0.1"), 0u);
}

}  // namespace
}  // namespace qv::server
