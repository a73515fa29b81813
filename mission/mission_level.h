// The level number a mission plays, read from the store and checked before it indexes any
// per-level table, and the map from a level to its first objective text.
#pragma once

#include <string>

namespace mission {

// Levels are numbered 1..kLevelCount.
inline constexpr int kLevelCount = 20;

// The outcome of reading "C_Level": the level to play and, when the stored value could not be
// used, why (empty when it was a level 1..20).
struct LevelChoice {
  int level = 1;
  std::string problem;
};

// Reads "C_Level". A value outside 1..20 (absent, or damaged) gives level 1 and a problem
// text naming the bad value; the caller that owns the mission logs it.
LevelChoice ReadLevelChoice();
// The level the mission plays, without the explanation.
int MissionLevel();

// Index of the first objective text of `level`: level 1 -> 0, 2..16 -> the level itself,
// 17..20 -> level + 1 (index 17 is not reached by the levels); anything else -> 0.
int ObjectiveIndexForLevel(int level);

}  // namespace mission
