// Coins along the site: CoinScript on the collecting vehicle picks up "coin" objects it
// touches; CoinManagerScript adds each to the stored cash, shows it and plays the coin sound.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

class CoinScript : public gw::Component {
  GW_COMPONENT(CoinScript)
 public:
  static constexpr float kRemoveSeconds = 1;

  void OnTriggerEnter(gw::Collider& other) override;
  // Shows the coin's pick-up effect, hides the coin and makes it untouchable at once, and
  // destroys it a second later. A routine of the class: the caller runs it on itself.
  static gw::Routine ActiveCointAgain(gw::Ref<gw::GameObject> coin);
};

class CoinManagerScript : public gw::Component {
  GW_COMPONENT(CoinManagerScript)
 public:
  gw::Ref<gw::Text> coinText;  // shows the cash
  gw::Ref<gw::AudioSource> audioSource;
  gw::Asset<gw::AudioClip> coinSound;

  static inline gw::Ref<CoinManagerScript> instance;
  static inline int cointCount = 0;  // the cash after the last collection

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<CoinManagerScript>& m);
  static void Statics(gw::Fields& f) { f("cointCount", cointCount); }

  void Start() override;
  // Adds `amount` to the stored cash (read anew each time), shows it, plays the coin sound.
  void AddCoins(int amount);
};
