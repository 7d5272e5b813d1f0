#pragma once
// The version of the game's rules. A replay names the version it was played
// under, and is played again only by the same one: raise this whenever a
// change makes the same seed and inputs play another game.
namespace qv {

inline constexpr int logic_version = 1;

}  // namespace qv
