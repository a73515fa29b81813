// The three jingles of the mission (pause, failed, complete), played once through the scene's
// sound manager.
#pragma once

namespace mission_sounds {

enum class Jingle { Paused, Failed, Complete };

// Plays `jingle` once on the scene's sound manager; a scene without one logs an error.
void PlayJingle(Jingle jingle);

}  // namespace mission_sounds
