#include "shop/quit_save.hpp"

#include <string_view>

#include "core/game_context.hpp"
#include "state/save_file.hpp"

namespace qv {

namespace {

bool in_shop(const Engine& e) {
    for (std::string_view room : {"shop_characters_screen", "shop_items_screen", "more_items_screen"})
        if (e.room().name == room) return true;
    return false;
}

// Only the shop changes the catalogue flags and spends coins; the purse grows
// outside it only in runs, each of which ends with a save.
bool differs_from(const GameGlobals& now, const GameGlobals& saved) {
    if (now.Coins_player != saved.Coins_player) return true;
#define QV_COMPARE_FLAG_(name, start) \
    if (now.name != saved.name) return true;
    QV_CATALOGUE_FLAGS(QV_COMPARE_FLAG_)
#undef QV_COMPARE_FLAG_
    return false;
}

}  // namespace

void save_unsaved_shop_changes(Engine& e) {
    if (!in_shop(e)) return;
    const GameGlobals& now = e.globals<GameContext>().globals;
    SaveFile file(e.storage());
    GameGlobals saved;
    std::string saved_name;
    file.load_profile(saved, saved_name);
    if (differs_from(now, saved)) file.save_profile(now);
}

}  // namespace qv
