// The master volume read from the store: clamped into the listener's range, with an error line
// for a value that damaged save data put outside it.
#include "shell/stored_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "shell/pref_keys.h"

namespace {

constexpr float kMinVolume = 0;
constexpr float kMaxVolume = 1;

// Shortest readable form; nan and inf print as such.
std::string Shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

}  // namespace

void ApplyStoredVolume() {
  const float stored = gw::PlayerPrefs::GetFloat(pref_keys::kSound);
  // NaN has no nearest end: it reads as the key's default, silence.
  const float volume = std::isnan(stored) ? kMinVolume : std::clamp(stored, kMinVolume, kMaxVolume);
  if (volume != stored || std::isnan(stored))
    gw::LogError("sound: \"" + std::string(pref_keys::kSound) + "\" = " + Shown(stored) + " is outside 0..1; read as " +
                 Shown(volume));
  gw::AudioListener::volume = volume;
}
