// musicScript: keeps the first music object of the run alive across scene loads and removes
// the copies that later scenes bring.
#pragma once

#include "engine/core/core.h"

class musicScript : public gw::Component {
  GW_COMPONENT(musicScript)
 public:
  // The music object kept for the run; empty until one has woken.
  static musicScript* Instance() { return instance.get(); }

  // The first of the run becomes the instance and persists; any later one is removed at once.
  void Awake() override;

 private:
  friend void RegisterShellComponents(gw::Registry&);
  static inline gw::Ref<musicScript> instance;
};
