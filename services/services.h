// The rewarded-video service unit. Include this header to use any of its components.
#pragma once

#include "engine/core/core.h"
#include "services/admob_zel.h"                // AdMob_Zel
#include "services/ads_ids_vantor.h"           // AdsIds_Vantor
#include "services/data_zel.h"                 // Data_Zel
#include "services/reward_offers_panel.h"      // RewardOffersPanel, DestroyAdsLoadPannel
#include "services/rewarded_ads_controller.h"  // RewardedAdsController

// Registers every service component type with `registry` and the resets of their class-wide
// values with App::Reset. Call it once per process.
void RegisterServiceComponents(gw::Registry& registry);
