// SandScript: the bucket's sand load, scooped from a heap and poured into a truck body in two
// pours that drive the truck's load bar to full and win the mission.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "site/sand_refs.h"

// On the bucket; its trigger volume meets the heap ("sand") and the truck body ("truckbody").
// The scale tween of the first pour calls HideSand on the bucket-sand object, so that object
// carries a SandScript too (sharing `sandrendrer`).
class SandScript final : public gw::Component {
  GW_COMPONENT(SandScript)
 public:
  gw::Ref<gw::Image> filler;              // the truck's load bar, 0 (empty) to 1 (full)
  bool halfFill = false;                  // the first pour brought the bar to one half
  bool completeFill = false;              // the bar reached full and the win was reported
  gw::Ref<gw::GameObject> sandParticles;  // the falling sand, active while pouring
  gw::Ref<gw::GameObject> SandObject;     // the pile in the truck body, grows with each pour
  gw::Ref<gw::MeshRenderer> sandrendrer;  // the sand in the bucket, enabled while loaded

  static constexpr const char* kHeapTag = "sand";
  static constexpr const char* kTruckBodyTag = "truckbody";
  static inline const gw::Vec3 kLoadedScale{0.02560378f, 0.03797122f, 0.03797122f};
  static inline const gw::Vec3 kHalfPileScale{5.3f, 3.0f, 2.72f};
  static inline const gw::Vec3 kFullPileScale{5.3f, 4.0f, 2.72f};
  static constexpr float kScoopSeconds = 2;
  static constexpr float kPileSeconds = 3;
  static constexpr float kFirstPourEmptySeconds = 3;
  static constexpr float kSecondPourEmptySeconds = 10;
  static constexpr float kBarSeconds = 2;

  // Disables the bucket sand (the end of the first pour's emptying).
  void HideSand();
  // Each value of the load-bar animation: sets the bar, then the half-full and full steps.
  void fillar(float val);

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<SandScript>& m);
  void OnTriggerEnter(gw::Collider& other) override;

 private:
  // One pour: the falling sand shows, the bucket sand empties over `emptySeconds` (calling
  // `whenEmpty` at the end when given), the pile grows to `pileScale` and the bar runs from
  // its value f (or 0.5 when not `fromBar`) to f + `rise`.
  struct Pour {
    float emptySeconds;
    const char* whenEmpty;
    gw::Vec3 pileScale;
    bool fromBar;
    float rise;
  };
  void Scoop();
  void StartPour(const Pour& pour);

  NeededRefs refs_;
};
