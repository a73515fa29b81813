// The game's component types, every folder's, registered once per process: the executable and
// the tests that load the real scenes share this one list.
#pragma once

// Registers the types of every game folder with gw::Types() and their statics resets; a second
// call does nothing.
void RegisterGameTypes();
