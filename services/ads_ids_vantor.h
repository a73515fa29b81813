// AdsIds_Vantor: the ad networks' identifiers set in the scene; on waking it hands them to the
// primary network's wrapper and initialises the fallback network.
#pragma once

#include <string>

#include "engine/core/core.h"

class AdsIds_Vantor : public gw::Component {
  GW_COMPONENT(AdsIds_Vantor)
 public:
  std::string adAppId;        // the primary network's application id
  std::string adMobRewarded;  // the primary network's rewarded ad unit id
  std::string gameId;         // the fallback network's game id

  void Describe(gw::Fields& f) override;
  // Copies the ids and initialises the fallback network, test mode off. A copy of the services
  // object that loads while the first one lives destroys itself here, before anything on it acts.
  void Awake() override;
};
