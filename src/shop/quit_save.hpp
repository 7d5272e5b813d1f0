#pragma once
// Quitting from a shop screen keeps what was bought and chosen there: the
// shop's changes otherwise reach the save file only when the shop is left.
#include "engine/engine.hpp"

namespace qv {

// When the game ends in a shop screen whose purchases or choices differ from
// the saved profile, writes the profile as the shop's back button does.
// Anywhere else nothing is written: a run's coins are saved only at its end.
void save_unsaved_shop_changes(Engine& e);

}  // namespace qv
