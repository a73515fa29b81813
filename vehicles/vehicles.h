// The machines' own controllers: the hinged parts moved from the hydraulic sliders, the parking
// bar and parking sequences, their pro and free-roam variants, and the simple movers.
// Include this header to use any of them; it reads as the unit's manual.
#pragma once

#include "engine/core/core.h"
#include "vehicles/cranes.h"         // CraneScript, ProCraneScript, CraneScriptFreeMode, CraneHydrolicScript
#include "vehicles/digger.h"         // DiggerScript, DiggerScriptFreeMode
#include "vehicles/dump_trucks.h"    // TuckScript, TuckScript1, TuckScriptFreeMode
#include "vehicles/forklifts.h"      // ForkLifter, ForkLifterPro, ForkLifterFreeMode
#include "vehicles/simple_movers.h"  // CarController, PlayerControlScript, WheelRotationScript, BallController
#include "vehicles/transporter.h"    // TransporterTuckScript, TransporterTuckScriptFreeMode

// ---------------------------------------------------------------------------------------------
// How a machine works its parts
//   Every frame a controller reads the class-wide SliderHandler::SliderkVal of its joints and
//   runs the joint step (joints.h): read the joint's Euler angle, fold it into (-180, 180],
//   add or subtract rate x frame time, clamp to the joint's limits and write it back. Only the
//   slider's sign past a dead zone counts, never its size; a frame time of 0 (paused) moves
//   nothing.
//
//   machine        slider: joint (dead zone, degrees/s, limits)
//   digger         8: tipping part, world X (0, 50, -50..0)   9: gate, local X (0, 50, min..max)
//   dump trucks    1: bed, world X (0.4, 50, -35..0)          2: tailgate, local X (0.4, 50, min..max)
//   cranes         6: base, local Y (0, 10, -90..90)          3: first segment (sliderValue, 10,
//                  -55..0; free roam -50..0)   4: second segment (.., 10, -60..20)   5: hand (..,
//                  smoothVal, -40..70)
//   forklifts      7: carriage, local Y position (0.4, 0.03 units/s or smoothVal, -0.1..0.1 or
//                  min..max)
//   transporter    7: loading gate, local X (0.4, 50, min..max)
//   A positive slider lowers the angle, except for the tailgate and the transporter's gate.
//
// Parking (parking.h, the mission machines only)
//   The bar `filler` rises 0.1 per second while `ispark` (in a "park" marker) and drains
//   otherwise; it clamps to [0, 1], so a full bar is exactly 1. A park contact with a full
//   bar runs the machine's parking sequence:
//   DiggerScript           onto the marker, kinematic, marker gone (nothing reported)
//   TuckScript             with SecondObj only: onto the marker, kinematic, marker gone,
//                          controller and driving off, bar 0, objective text 1, radar switch,
//                          SecondObj shown (ActiveNext)
//   TuckScript1            kinematic where it stands, marker gone, controller and driving
//                          off, bar 0, mission won
//   CraneScript, ProCrane  onto the marker, kinematic, marker gone, controller off, bar 0, won
//   ForkLifter(Pro)        onto the marker, kinematic, marker gone; it never sets ispark itself
//   TransporterTuckScript  unless GamePlayScript::GameComplete: kinematic, marker gone, won
//   DiggerScript also wins, once, at its first contact with a "diggerComplete" object.
//
// First run
//   Mission machines hide every control panel of GamePlayScript::instance, show their own and
//   take its `filler` (the transporter does neither: its bar comes from content). Free-roam
//   machines show their panel of GamePlayScriptFreeMode::instance and nothing else; they move
//   their parts only while their VehicleController is on (the machine being driven), so the
//   parked machines of a site keep still while the shared sliders work another one.
//   A controller reports the references its scene left unset when it wakes, unless it is
//   switched off there (a free-roam scene keeps the mission controller of a template off).
//
// Simple movers read "Horizontal", "Vertical" and "Jump" straight from the input.

// ---------------------------------------------------------------------------------------------
// Registration

// Registers every vehicle controller type with `registry` and the resets of their class-wide
// values with App::Reset. Call it once per process.
void RegisterVehicleControllers(gw::Registry& registry);
