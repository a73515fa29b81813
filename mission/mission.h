// The mission runtime of the gameplay scene: the mission controller, level set-up and
// objectives, sliders and control panels, the radar, and the coin, crate and vehicle counters.
// Include this header to use any of them; it reads as the unit's manual.
#pragma once

#include "engine/core/core.h"
#include "mission/coins.h"              // CoinScript, CoinManagerScript
#include "mission/control_hints.h"      // ControlHints
#include "mission/control_panels.h"     // InputControls, PausedScript
#include "mission/delivery_counters.h"  // CrateManager, VehicleManagerScript
#include "mission/game_play_script.h"   // GamePlayScript
#include "mission/level_set_up.h"       // LevelsHandlerScript, LevelScript, OffInLevels
#include "mission/mission_level.h"      // the checked level number, objective index map
#include "mission/objectives.h"         // ObjectivePanelScript, ObjectiveScript
#include "mission/on_screen_axis.h"     // OnScreenAxis
#include "mission/radar.h"              // RadarScript, RadarObjectScript
#include "mission/slider_handler.h"     // SliderHandler
#include "mission/time_up_script.h"     // TimeUpScript

// ---------------------------------------------------------------------------------------------
// Components
//   GamePlayScript        briefing, countdown (ToMinuteSeconds), time extension, the win and
//                         loss sequences (each mission ends once: a later call only logs), the
//                         job bar, notices, pause, the end dialogs' buttons, the radar panel
//   LevelsHandlerScript   activates the content child of the chosen level
//   LevelScript           activates the chosen vehicle; hands over to the second vehicle
//   OffInLevels           hides its object in levels 3 to 6
//   ObjectivePanelScript  shows the level's objective text; ObjectiveScript closes the dialog
//   TimeUpScript          cash or video button of the time-up dialog
//   SliderHandler         the nine hydraulic slider values Slider1Val ... Slider9Val
//   InputControls         the control canvas: its four panels and two bars
//   PausedScript          control-mode ticks from "Controls"
//   RadarScript           follows the vehicle, marks the destination or the radar's edge
//   RadarObjectScript     registers a vehicle and its destination with the radar
//   CoinScript            picks up "coin" objects; CoinManagerScript adds them to "Cash"
//   CrateManager          counts crate deliveries; VehicleManagerScript vehicle deliveries
//   OnScreenAxis          an on-screen pedal, steer button or wheel writing a driving axis
//
// A level number from the store outside 1..20 plays level 1, with an error line naming it.

// ---------------------------------------------------------------------------------------------
// Seams for other folders (static members of GamePlayScript; set once at registration)
//   GamePlayScript::AddGameplayStartReset(f)  f runs whenever a gameplay scene starts
//   GamePlayScript::okClickHook               what OK_Click does to the hazard watcher

// ---------------------------------------------------------------------------------------------
// Registration

// Registers every mission component type with `registry` and the resets of their class-wide
// values (instances, flags, slider values, radar targets, the coin count) with App::Reset.
// Call it once per process.
void RegisterMissionComponents(gw::Registry& registry);
