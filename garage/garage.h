// The garage unit: free roam (its controller, the drive switch, parked-vehicle offers), with the
// garage, pro vehicles and the wallet beside it. Include this header to use any of them.
#pragma once

#include "engine/core/core.h"
#include "garage/free_mode_script.h"            // FreeModeScript
#include "garage/game_play_script_free_mode.h"  // GamePlayScriptFreeMode
#include "garage/name_plate.h"                  // NamePlate
#include "garage/pro_controller.h"              // ProController
#include "garage/pro_selection_finalizer.h"     // ProSelectionFinalizer, ProSelectionFinalizer1
#include "garage/reward_table.h"                // PayReward: the reward table
#include "garage/select_vehicle.h"              // SelectVehicle
#include "garage/site_walker.h"                 // SiteWalker
#include "garage/store_script.h"                // StoreScript
#include "garage/turntable.h"                   // Turntable
#include "garage/vehicle_manager.h"             // VehicleManager
#include "garage/vehicle_selection_script.h"    // VehicleSelectionScript, VehicleSpecification
#include "garage/walker_camera.h"               // WalkerCamera
#include "garage/wallet.h"                      // wallet::AddCash

// Registers every garage component type with `registry` and the resets of their class-wide
// values with App::Reset, and installs the reward table. Call it once per process.
void RegisterGarageComponents(gw::Registry& registry);

// The groups, called by RegisterGarageComponents.
void RegisterShowroom(gw::Registry& registry);  // garage screen, pro vehicles (showroom.cpp)
void RegisterWallet(gw::Registry& registry);    // reward table, store offers (wallet.cpp)
