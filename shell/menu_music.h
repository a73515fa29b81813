// What the menu scenes do with sound when they start: apply the stored master volume to the
// listener and start the menu music object "MAINMEUSOUND".
#pragma once

#include "engine/core/core.h"

// Name of the scene object that carries the menu music's audio source.
inline constexpr const char* kMenuMusicObject = "MAINMEUSOUND";

// Listener volume = "sound" (0.0 when it was never stored).
void ApplyStoredVolume();

// Plays the audio source of "MAINMEUSOUND"; a scene without one gets an error line naming
// `caller`'s scene and object.
void PlayMenuMusic(const gw::Component& caller);
