// The type-id table is checked against the registration list at start-up.
#include "core/type_ids.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "content/register_types.hpp"

namespace qv {
namespace {

TEST(TypeIdTable, EveryNamedTypeIsRegistered) {
    TypeRegistry registry;
    register_game_types(registry);
    TypeIds ids = TypeIds::resolve(registry);
    EXPECT_EQ(registry.get(ids.o_char).name, "o_char");
    EXPECT_EQ(registry.get(ids.obj_coins_random).name, "obj_coins_random");
}

TEST(TypeIdTable, AnUnregisteredTypeStopsTheStartWithItsName) {
    TypeRegistry registry;  // nothing registered
    try {
        TypeIds::resolve(registry);
        FAIL() << "resolved without the types";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown object type obj_Master_game_globals");
    }
}

}  // namespace
}  // namespace qv
