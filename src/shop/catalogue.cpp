/*
 * Applies purchases and choices to the game globals through each catalogue entry's member
 * pointers.
 */
#include "shop/catalogue.hpp"

namespace qv {

void buy(const CatalogueEntry& e, GameGlobals& g) {
    g.Coins_player -= e.price;
    if (e.owned) g.*e.owned = 1;
}

void choose(const CatalogueEntry& e, GameGlobals& g) {
    if (!e.chosen) return;
    // The loop clears the entry's own flag too, so the flag must be set after it.
    for (const CatalogueEntry& other : catalogue)
        if (other.group == e.group && other.chosen) g.*other.chosen = 0;
    g.*e.chosen = 1;
    if (e.group == Group::glasses || e.group == Group::hat) g.item_no_select = 0;
}

void choose_no_accessory(GameGlobals& g) {
    for (const CatalogueEntry& e : catalogue)
        if (e.group == Group::glasses || e.group == Group::hat) g.*e.chosen = 0;
    g.item_no_select = 1;
}

}  // namespace qv
