// What the menu scenes do with sound when they start: start the menu music object
// "MAINMEUSOUND" (the stored volume is applied by ApplyStoredVolume, stored_values.h).
#pragma once

#include "engine/core/core.h"

// Name of the scene object that carries the menu music's audio source.
inline constexpr const char* kMenuMusicObject = "MAINMEUSOUND";

// Plays the audio source of "MAINMEUSOUND"; a scene without one gets an error line naming
// `caller`'s scene and object.
void PlayMenuMusic(const gw::Component& caller);
