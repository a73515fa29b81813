// The work site: sand and mud, road works and snow, loads, parking and hazards, terrain
// stamping and site effects. Include this header to use any of them; it reads as the unit's manual.
#pragma once

#include "engine/core/core.h"
#include "site/loads.h"
#include "site/road_works.h"
#include "site/sand_mud.h"
#include "site/terrain_effects.h"

// ---------------------------------------------------------------------------------------------
// Components (one header each, grouped)
//   sand_mud.h         SandScript (the bucket's load, two pours into a truck body), BucketScript
//                      and BucketScriptFreeMode (loose lumps that puff away), MudScript and
//                      MudScriptFreeMode (a surface the moving bucket furrows)
//   road_works.h       IncreaseSand, DescreaseSand, IncreaseCement (road segments);
//                      RoadRollerScript, SandFillerScript, SandFillerFreeMode,
//                      ConcreateMachineController, WaterFiller (one counting mechanism, each with
//                      its own step and completion); SnowCleanScript, SnowCover
//   loads.h            CrateScript and VehiclePark (dwell zones), StonesScript, pointScript (the
//                      hazard watcher: "Finish", "hurdle", GameOverCall), CharacterScript,
//                      ChildScript, ParentScript, GroundScript
//   terrain_effects.h  TerrainScript (stamping with its collider kept in step), MeshMaker,
//                      EnanleDustEffect, ParticalHandler, AnimationOffSet, ChainHandler,
//                      RotateScript
//   site_refs.h        the lookups and content errors they share
//
// Every component acts only on what its contacts' tags and its scene give it; a reference or
// class-wide instance the scene left unset is logged once, naming the object, and skipped.

// ---------------------------------------------------------------------------------------------
// Registration

// Registers every site component type with `registry` and the resets of their class-wide
// values with App::Reset. Call it once per process.
void RegisterSiteComponents(gw::Registry& registry);
