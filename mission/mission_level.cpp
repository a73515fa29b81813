// Reading and checking the stored level number, and the level-to-objective map of the
// objective dialog.
#include "mission/mission_level.h"

#include "engine/prefs/prefs.h"
#include "shell/pref_keys.h"

namespace mission {

LevelChoice ReadLevelChoice() {
  const auto key = pref_keys::kCurrentLevel;
  if (!gw::PlayerPrefs::HasKey(key)) return {1, "save data: \"C_Level\" is absent; the mission plays level 1"};
  const int stored = gw::PlayerPrefs::GetInt(key, 0);
  if (stored < 1 || stored > kLevelCount)
    return {1, "save data: \"C_Level\" holds " + std::to_string(stored) + ", not a level 1.." +
                   std::to_string(kLevelCount) + "; the mission plays level 1"};
  return {stored, {}};
}

int MissionLevel() { return ReadLevelChoice().level; }

int ObjectiveIndexForLevel(int level) {
  if (level >= 2 && level <= 16) return level;
  if (level >= 17 && level <= kLevelCount) return level + 1;
  return 0;
}

}  // namespace mission
