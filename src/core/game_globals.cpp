/*
 * Expands the number X-list into one visitor call per field, in list order, then reports the fonts
 * and typed name.
 */
#include "core/game_globals.hpp"

namespace qv {

void GameGlobals::list_fields(FieldVisitor& v) {
#define QV_LIST_GLOBAL_(name, start) v.field(#name, name);
    QV_GAME_GLOBAL_NUMBERS(QV_LIST_GLOBAL_)
#undef QV_LIST_GLOBAL_
    v.field("Txt_number_font", Txt_number_font);
    v.field("Txt_font", Txt_font);
    v.field("keyboard_text", keyboard_text);
    v.field("player_name", player_name);
}

}  // namespace qv
