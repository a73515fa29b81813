// Jingles through the scene's sound manager: the clip of each jingle, and an error line when
// the scene carries no manager.
#include "mission/mission_sounds.h"

#include "engine/core/core.h"
#include "shell/sound_manager.h"

namespace mission_sounds {

void PlayJingle(Jingle jingle) {
  SoundManager* manager = SoundManager::Instance();
  if (!manager) {
    gw::LogError("mission: the scene has no SoundManager; the jingle is not played");
    return;
  }
  switch (jingle) {
    case Jingle::Paused:
      manager->PlaySfx(manager->pausedClip);
      break;
    case Jingle::Failed:
      manager->PlaySfx(manager->failedClip);
      break;
    case Jingle::Complete:
      manager->PlaySfx(manager->completeClip);
      break;
  }
}

}  // namespace mission_sounds
