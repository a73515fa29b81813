// The game shell: progress keys, scene flow, main menu, level selection, pause and settings,
// the jingle player and the music keeper. Include this header to use any of them.
#pragma once

#include "engine/core/core.h"
#include "shell/canvas_camera_handling.h"
#include "shell/external_links.h"
#include "shell/level_selection_script1.h"
#include "shell/main_menu_script.h"
#include "shell/menu_music.h"
#include "shell/music_script.h"
#include "shell/panel_switch.h"
#include "shell/pause_keys.h"
#include "shell/pause_script.h"
#include "shell/pref_keys.h"
#include "shell/prefs_manger.h"
#include "shell/scene_flow.h"
#include "shell/settings_panel.h"
#include "shell/sound_manager.h"

// ---------------------------------------------------------------------------------------------
// Components (one header each):
//   PrefsManger            typed accessors of the pro-choice keys (prefs_manger.h)
//   SceneSwitch_Zel        leaves the opening scene for "MainMenu" (scene_flow.h)
//   MainMenuScript         the main menu (main_menu_script.h)
//   CanvasCameraHandling   a panel's canvas drawn through its own camera (canvas_camera_handling.h)
//   LevelSelectionScript1  the level strip; LevelSelectionScript1::garageHandOver is the
//                          garage's seam into NextClicked (level_selection_script1.h)
//   PauseScript            the pause dialog and the control-mode buttons (pause_script.h)
//   SettingScript          quality buttons and the volume slider (settings_panel.h)
//   MusicSettingsScript    the music on/off buttons (settings_panel.h)
//   SoundManager           the jingles of the play scenes (sound_manager.h)
//   musicScript            keeps one music object alive across scene loads (music_script.h)
//   PanelSwitch            opens and closes panels from button wiring (panel_switch.h)
// Other pieces: pref_keys.h (every preference key), scene_flow.h (scene names),
// external_links.h (store and privacy links, the OpenUrl seam), menu_music.h.

// ---------------------------------------------------------------------------------------------
// Registration

// Registers every shell component type with `registry` and the resets of their class-wide
// values (instances, the chosen mode) with App::Reset. Call it once per process.
void RegisterShellComponents(gw::Registry& registry);
