#include "content/game_content.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/register_types.hpp"
#include "core/game_context.hpp"
#include "state/master_game_globals.hpp"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The room order: the start room first, the title screen right after the loading screen.
const std::vector<std::string> room_order{
    start_room,          loading_room,        "main_screen",     "random_game_loading",   "game_world1",
    "game_world2",       "game_world3",       "game_world4",     "gameover_score_screen", "shop_characters_screen",
    "shop_items_screen", "more_items_screen", "highscore_screen"};

}  // namespace

std::string find_asset_dir(const std::string& flag, const std::string& argv0) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("QUORVEX_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The running program's own path; the name it was started by may be a bare
    // name found on PATH.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::path(argv0), ec);
    fs::path bin = exe.parent_path();
    // Beside the binary, or where an install puts them: <prefix>/share/quorvex beside <prefix>/bin.
    for (const fs::path& dir : {bin / "assets", bin.parent_path() / QUORVEX_DATA_SUBDIR})
        if (!ec && fs::exists(dir / "manifest.json", ec)) return dir.string();
    return QUORVEX_ASSET_DIR;
}

GameContent load_game_content(const std::string& asset_dir) {
    GameContent c = own_content();
    c.sprites = load_sprites(asset_dir);
    c.rooms = load_rooms(asset_dir);
    return c;
}

GameContent own_content() {
    GameContent c;
    register_game_types(c.types);
    c.room_order = room_order;
    c.first_room = start_room;
    return c;
}

SpriteSet load_sprites(const std::string& asset_dir) {
    return SpriteSet::load_manifest((fs::path(asset_dir) / "manifest.json").string());
}

std::vector<RoomDef> load_rooms(const std::string& asset_dir) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(asset_dir) / "rooms", ec))
        if (entry.path().extension() == ".room") files.push_back(entry.path());
    if (ec) throw std::runtime_error("cannot read the room folder in " + asset_dir);
    std::sort(files.begin(), files.end());
    std::vector<RoomDef> rooms;
    for (const auto& f : files) rooms.push_back(load_room_file(f.string()));
    return rooms;
}

std::unique_ptr<Engine> make_game_engine(GameContent content, Platform platform) {
    auto engine = std::make_unique<Engine>(std::move(content.types), std::move(content.sprites), platform);
    auto context = std::make_unique<GameContext>();
    context->ids = TypeIds::resolve(engine->types());
    context->sprites = SpriteIds::resolve([&](const char* name) { return engine->sprite(name); });
    context->settings = std::move(content.settings);
    engine->set_globals(std::move(context));
    for (auto& room : content.rooms) engine->add_room(std::move(room));
    engine->set_room_order(std::move(content.room_order));
    return engine;
}

std::vector<std::string> types_before_room(const Engine& engine, const std::string& room) {
    // The start room runs before the controller exists; it makes the controller
    // itself by leaving for the loading screen.
    if (!engine.has_room(room) || room == start_room) return {};
    for (const auto& p : engine.room_def(room).instances)
        if (p.type == "obj_Master_game_globals") return {};
    return {"obj_Master_game_globals"};
}

}  // namespace qv
