// The two spawners: altitude bands, the eleven outcomes of each band, what
// each outcome creates and where, and the spawner's removal of itself; then
// the four play rooms laid out by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "support/game_world.hpp"
#include "support/play_room_run.hpp"

namespace qv::test {
namespace {

constexpr double spawner_x = 200;

struct Made {
    std::string type;
    double x, y;
};

struct SpawnResult {
    double band = -1, outcome = -1;
    bool destroyed = false;
    std::vector<Made> made;  // in creation order
};

// A room in which spawners are created one at a time and what each one made is
// taken away again, so that the next starts from an empty room.
class SpawnerWorld {
public:
    SpawnerWorld() : w_(play_room({}, 52000)) {}
    // The spawned types must all be registered: a missing one fails the test.
    void expect_every_type() {
        for (const char* t :
             {"obj_coin", "obj_yellow_jewel", "obj_red_jewel", "obj_blue_jewel", "obj_enemy", "obj_enemy_2"})
            ASSERT_NE(w_.engine().types().find(t), no_type) << t << " is not registered";
    }
    SpawnResult spawn(const std::string& type, double y) {
        Engine& e = w_.engine();
        Instance* s = e.create(type, spawner_x, y);
        SpawnResult r;
        // Still readable: a destroyed instance is removed only at the frame's end.
        read_number_field(*s, "random_game", r.band);
        read_number_field(*s, "select_action", r.outcome);
        r.destroyed = s->destroyed();
        for (Instance* i : e.all_instances()) {
            if (i->id <= s->id) continue;
            r.made.push_back({e.types().get(i->type).name, i->x, i->y});
            e.destroy(*i);
        }
        if (++spawned_ % 200 == 0) w_.run();  // sweeps what was destroyed
        return r;
    }
    GameWorld& world() { return w_; }

private:
    GameWorld w_;
    int spawned_ = 0;
};

TEST(Spawner, BandComesFromItsHeightAndEverySpawnerRemovesItself) {
    struct Case {
        double y;
        double band;
    };
    SpawnerWorld s;
    ASSERT_NO_FATAL_FAILURE(s.expect_every_type());
    for (const char* type : {"obj_platform_random", "obj_coins_random"}) {
        for (Case c : {Case{9000, 0}, Case{10000, 0}, Case{10001, 4}, Case{20000, 4}, Case{20000.5, 3}, Case{30000, 3},
                       Case{30001, 2}, Case{40000, 2}, Case{40000.5, 1}, Case{50000, 1}}) {
            SpawnResult r = s.spawn(type, c.y);
            EXPECT_EQ(r.band, c.band) << type << " at y " << c.y;
            EXPECT_TRUE(r.destroyed) << type << " at y " << c.y;
            if (c.band == 0) {
                EXPECT_TRUE(r.made.empty()) << type << " at y " << c.y << " creates nothing";
                EXPECT_EQ(r.outcome, 0) << "no outcome is drawn";
            } else {
                EXPECT_FALSE(r.made.empty()) << type << " at y " << c.y;
            }
        }
        s.world().run();
        EXPECT_EQ(s.world().engine().count(s.world().engine().type(type)), 0) << type << " left behind";
    }
}

// The outcome tables as the game's design gives them: "what" or "what+enemy"
// (the enemy stands 300 pixels above), rows the outcomes 1 to 11, columns bands 1 to 4.
using Table = std::array<std::array<const char*, 4>, 11>;
const Table platform_table{{
    {"common", "common", "common", "coin"},
    {"common", "coin", "coin", "coin"},
    {"breaking", "common", "common", "breaking"},
    {"common", "breaking", "breaking+enemy", "common+enemy_2"},
    {"moving", "moving", "moving", "moving"},
    {"common", "coin", "coin+enemy", "coin+enemy"},
    {"moving", "moving", "moving", "moving"},
    {"moving", "moving", "moving", "moving"},
    {"coin", "coin", "coin", "coin"},
    {"moving", "moving+enemy", "moving", "moving+enemy_2"},
    {"coin", "coin", "coin+enemy", "coin+enemy_2"},
}};
const Table coin_table{{
    {"coin", "coin", "coin", "coin"},
    {"coin", "coin", "coin", "coin"},
    {"coin", "coin", "coin", "coin"},
    {"coin", "coin", "coin+enemy", "coin+enemy_2"},
    {"yellow", "red", "red", "red"},
    {"common", "common", "common", "common"},
    {"moving", "moving", "moving", "moving"},
    {"coin", "coin", "red", "red"},
    {"yellow", "red", "yellow", "red"},
    {"common", "yellow", "red+enemy", "blue+enemy_2"},
    {"yellow", "coin", "yellow", "blue"},
}};

const std::map<std::string, std::string> type_of{{"common", "o_platform_oneway"},
                                                 {"moving", "o_platform_oneway_mobile"},
                                                 {"breaking", "o_platform_oneway_destroyed"},
                                                 {"coin", "obj_coin"},
                                                 {"yellow", "obj_yellow_jewel"},
                                                 {"red", "obj_red_jewel"},
                                                 {"blue", "obj_blue_jewel"},
                                                 {"enemy", "obj_enemy"},
                                                 {"enemy_2", "obj_enemy_2"}};

std::vector<Made> expected_made(const std::string& cell, double y) {
    size_t plus = cell.find('+');
    std::vector<Made> made{{type_of.at(cell.substr(0, plus)), spawner_x, y}};
    if (plus != std::string::npos) made.push_back({type_of.at(cell.substr(plus + 1)), spawner_x, y - 300});
    return made;
}

TEST(Spawner, EveryOutcomeIsEquallyLikelyAndCreatesWhatItsCellNames) {
    struct Case {
        const char* type;
        const Table* table;
    };
    // Just inside each band, so that an enemy above stands in the next band up
    // (above band 4: where no spawner creates anything).
    constexpr std::array<double, 4> band_y{40100, 30100, 20100, 10100};
    constexpr int draws_per_outcome = 300;
    SpawnerWorld s;
    ASSERT_NO_FATAL_FAILURE(s.expect_every_type());
    for (Case c : {Case{"obj_platform_random", &platform_table}, Case{"obj_coins_random", &coin_table}}) {
        for (int band = 1; band <= 4; ++band) {
            double y = band_y[static_cast<size_t>(band - 1)];
            std::array<int, 11> seen{};
            for (int n = 0; n < 11 * draws_per_outcome; ++n) {
                SpawnResult r = s.spawn(c.type, y);
                ASSERT_GE(r.outcome, 1);
                ASSERT_LE(r.outcome, 11);
                int outcome = static_cast<int>(r.outcome);
                ++seen[static_cast<size_t>(outcome - 1)];
                std::string cell = (*c.table)[static_cast<size_t>(outcome - 1)][static_cast<size_t>(band - 1)];
                std::vector<Made> want = expected_made(cell, y);
                ASSERT_EQ(r.made.size(), want.size()) << c.type << " band " << band << " outcome " << outcome;
                for (size_t k = 0; k < want.size(); ++k) {
                    EXPECT_EQ(r.made[k].type, want[k].type) << c.type << " band " << band << " outcome " << outcome;
                    EXPECT_EQ(r.made[k].x, want[k].x);
                    EXPECT_EQ(r.made[k].y, want[k].y);
                }
            }
            // 300 expected each; 75 off is more than four standard deviations.
            for (int o = 0; o < 11; ++o)
                EXPECT_NEAR(seen[static_cast<size_t>(o)], draws_per_outcome, 75)
                    << c.type << " band " << band << " outcome " << o + 1;
        }
    }
}

// Each play room holds the run's placed objects, and its spawners lay out the
// whole climb when it opens: something at every spawner position, nothing
// higher than y = 10000 but enemies standing above the topmost spawners.
class PlayRoomLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayRoomLayout, IsLaidOutWhenItOpens) {
    const char* room = GetParam();
    GameContent content = load_game_content(QUORVEX_ASSET_DIR);
    auto def =
        std::find_if(content.rooms.begin(), content.rooms.end(), [&](const RoomDef& r) { return r.name == room; });
    ASSERT_NE(def, content.rooms.end()) << room;
    std::map<std::string, int> placed;
    std::map<std::pair<double, double>, int> spawn_points;
    for (const Placement& p : def->instances) {
        ++placed[p.type];
        if (p.type == "obj_platform_random" || p.type == "obj_coins_random") spawn_points[{p.x, p.y}] = 0;
        if (p.type == "obj_camera_follower") {
            EXPECT_LT(p.y, 51000 - 550) << room;
        }
    }
    for (const char* once : {"obj_globals_ingame", "o_char", "obj_camera_follower", "obj_start_floor"})
        EXPECT_EQ(placed[once], 1) << room << " holds one " << once;
    EXPECT_GT(spawn_points.size(), 200u) << room;

    PlayRoomRun run(content, room, 7);
    Engine& e = run.engine();
    const TypeRegistry& types = e.types();
    TypeId platform = types.find("o_platform_parent"), enemy = types.find("obj_enemy"),
           enemy_2 = types.find("obj_enemy_2");
    for (Instance* i : e.all_instances()) {
        const std::string& name = types.get(i->type).name;
        EXPECT_NE(name, "obj_platform_random") << room << ": a spawner stayed";
        EXPECT_NE(name, "obj_coins_random") << room << ": a spawner stayed";
        if (auto it = spawn_points.find({i->x, i->y}); it != spawn_points.end()) ++it->second;
        bool is_enemy = types.is_a(i->type, enemy) || types.is_a(i->type, enemy_2);
        if (i->y <= 10000 && (types.is_a(i->type, platform) || is_enemy)) {
            EXPECT_TRUE(is_enemy && i->y >= 10000 - 300) << room << ": " << name << " at y " << i->y;
        }
    }
    int empty = 0;
    for (const auto& [point, things] : spawn_points) empty += things == 0;
    EXPECT_EQ(empty, 0) << room << ": spawner positions left empty";
}

INSTANTIATE_TEST_SUITE_P(Spawner, PlayRoomLayout,
                         ::testing::Values("game_world1", "game_world2", "game_world3", "game_world4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::test
