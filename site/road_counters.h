// The road-works machines' counters: each report of a road segment is one unit of work that
// fills the machine's job bar, and the counter reports the mission won when its test passes.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui.h"

// How one machine turns units of work into progress: the bar step per unit and the test that
// ends the job. All five counters run the same mechanism with their own rule.
struct CounterRule {
  enum class Done {
    Never,          // counts only
    BarAtLeastOne,  // stored fill >= 1
    BarIsOne,       // stored fill == 1
    UnitsAtLeast,   // units >= `units`, whatever the bar shows
  };
  float barStep = 0;
  Done done = Done::Never;
  int units = 0;
};

namespace road_works {

// Adds one unit to `units` and the rule's step to `bar` (when there is one), then reports the
// mission won once the rule's test passes while the mission has not ended. `who` names the
// reporter in a content error.
void CountUnit(const gw::Component& who, const CounterRule& rule, int& units, gw::Image* bar);

}  // namespace road_works

// The shared part of a machine counter: its units, its class-wide `Instance` and the report.
// `Self` provides `static constexpr CounterRule kRule` and `gw::Image* bar() const`, and may
// hide BeforeBar / TakeBar.
template <class Self>
class MachineCounter : public gw::Component {
 public:
  int fillingsand = 0;  // units of work received
  static inline gw::Ref<Self> Instance;

  // One unit of work, reported by a road segment (or by the scene).
  void FillingSand() {
    Self& self = static_cast<Self&>(*this);
    ++fillingsand;
    gw::Image* bar = self.bar();
    self.BeforeBar(bar ? float(bar->fillAmount) : 0.0f);
    road_works::CountUnit(*this, Self::kRule, fillingsand, bar);
  }

  void Start() override {
    Self& self = static_cast<Self&>(*this);
    Instance = &self;
    fillingsand = 0;
    self.TakeBar();
  }
  static void Methods(gw::MethodTable<Self>& m) { m("FillingSand", &Self::FillingSand); }
  static void ResetStatics() { Instance = nullptr; }

  // Hooks that a counter hides with its own: the step before the bar (given the fill before
  // the increment), taking its bar at first run, and the bar itself.
  void BeforeBar(float) {}
  void TakeBar() {}
  gw::Image* bar() const { return nullptr; }
};

// A counter with its own job bar, set in the scene.
template <class Self>
class BarCounter : public MachineCounter<Self> {
 public:
  gw::Ref<gw::Image> filler;  // the job bar

  gw::Image* bar() const { return filler.get(); }
};

// The road roller: every pass over a rolled segment counts.
class RoadRollerScript final : public BarCounter<RoadRollerScript> {
  GW_COMPONENT(RoadRollerScript)
 public:
  static constexpr CounterRule kRule{0.011f, CounterRule::Done::BarAtLeastOne};
  void Describe(gw::Fields& f) override;
  void Awake() override;
};

// The sand thrower: counts into the mission's parking bar, which it takes at first run.
class SandFillerScript final : public BarCounter<SandFillerScript> {
  GW_COMPONENT(SandFillerScript)
 public:
  static constexpr CounterRule kRule{0.01182f, CounterRule::Done::BarIsOne};
  void Describe(gw::Fields& f) override;
  void TakeBar();
};

// The sand thrower of the free-roam site: counts, with no bar and no end.
class SandFillerFreeMode final : public MachineCounter<SandFillerFreeMode> {
  GW_COMPONENT(SandFillerFreeMode)
 public:
  static constexpr CounterRule kRule{0.0f, CounterRule::Done::Never};
  void Describe(gw::Fields& f) override;
};

// The concrete machine: its content object `mesh` shrinks in height as the bar rises.
class ConcreateMachineController final : public BarCounter<ConcreateMachineController> {
  GW_COMPONENT(ConcreateMachineController)
 public:
  gw::Ref<gw::GameObject> mesh;  // the concrete inside the machine

  static constexpr CounterRule kRule{0.012f, CounterRule::Done::BarIsOne};
  void Describe(gw::Fields& f) override;
  void Awake() override;
  void BeforeBar(float fill);
};

// The water counter: its bar is full after 145 units, the job done at the 146th.
class WaterFiller final : public BarCounter<WaterFiller> {
  GW_COMPONENT(WaterFiller)
 public:
  static constexpr CounterRule kRule{0.0069f, CounterRule::Done::UnitsAtLeast, 146};
  void Describe(gw::Fields& f) override;
  void Awake() override;
};
