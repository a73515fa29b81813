// The soak: one long headless run that plays seeded random input through the game's scenes and
// checks that it neither crashes, logs an error, nor grows in memory. The unit's manual.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/platform.h"

namespace demo {

// ---------------------------------------------------------------------------------------------
// How a soak goes.
//
// The run visits scenes in turn: every scene of the build list, or only RunOptions::scene when
// one is given. A visit loads its scene and plays for 20 to 40 s of game time (GamePlay: a
// random level with the free or the pro model; FreeMode: a random vehicle), with the ad networks
// set at random (fill, fallback, watch to the end, skip or fail, delays and lengths), so the
// videos the screens ask for are watched, skipped or fail. Within a visit a random player acts
// every few frames: taps on the buttons on screen through the pointer routing (never the two
// that quit the game), taps on the world, driving axes, the sliders' keys and other keys
// (escape pauses), drags of the sliders on screen, and a lost focus now and then. What it taps
// may take it to another scene; it plays on there until the visit ends.
//
// Checks, each printed with its figures: no line of the log starts with "error: " (each one is
// printed with the scene, the seed and the frame; the line free roam logs when an ad network
// fails to play a video is the outside world's and does not count); the resident memory (/proc/self/statm) after
// the first minute of game time stays within max(30 MB, 20 %) of what it was then. The same
// seed and options play the same frames, so a failure repeats with the command it prints.
//
// Every soak records itself (engine/replay/replay.h); a failed one leaves its recording as
// soak-SEED.gwreplay in the current folder and names it under the failure report.
// `groundworks --replay FILE` of it plays the soak again on the recorded seed, options and
// start, on a temporary store, and prints the frame count and world hash it ends with.

struct SoakOptions {
  double seconds = 180;  // game time of the whole run
  uint32_t seed = 1;
};

// Runs the soak with the run options of `base` (headless, content root, scene; dataDir: the
// store to use, else a fresh temporary one removed afterwards; a script of its own is ignored). kExitOk when every
// check held, kExitFailed otherwise, 128 + the signal's number when a signal stopped it.
int Soak(const gw::RunOptions& base, const SoakOptions& soak);

// The soak a replay header records, with its scene put into `options`; nullopt when another
// run made the recording.
std::optional<SoakOptions> SoakOfReplay(const gw::ReplayHeader& header, gw::RunOptions& options);

}  // namespace demo
