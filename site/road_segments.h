// The road segments: sand that the sand thrower's spout raises, loose sand that the roller
// flattens into a rolled surface, and concrete that the concrete machine pours.
#pragma once

#include <string_view>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

// What the three segments share: their layer children, the tag test of the machine part over
// them, the report to its counter and the layer moves.
class RoadSegment : public gw::Component {
 public:
  static constexpr const char* kSpoutTag = "Dest";
  static constexpr const char* kRollerTag = "Roller";

 protected:
  // Child `index` of the segment, a layer; a content error naming the segment when absent.
  gw::Ref<gw::Transform> Layer(size_t index) const;
  // One unit of work to Counter's Instance; a content error naming the segment when the scene
  // has no such counter.
  template <class Counter>
  void Report() const {
    if (Counter* counter = Counter::Instance.get())
      counter->FillingSand();
    else
      MissingCounter(Counter::kTypeName);
  }
  // The local Y of a layer (0 when the layer is gone) and a move of it by `dy`, X and Z kept.
  static float Height(const gw::Ref<gw::Transform>& layer);
  static void Lift(const gw::Ref<gw::Transform>& layer, float dy);

 private:
  void MissingCounter(std::string_view counterType) const;
};

// Sand thrown by the spout: each entry of "Dest" reports to the sand thrower (SandFillerScript,
// or SandFillerFreeMode where the scene has only that) and starts a routine that raises the
// sand layer to its top, where the trigger volume goes off.
class IncreaseSand final : public RoadSegment {
  GW_COMPONENT(IncreaseSand)
 public:
  gw::Ref<gw::Transform> child;  // the sand layer (first child)
  gw::Ref<gw::BoxCollider> col;  // the segment's own trigger volume

  static constexpr float kTop = 0.26f;
  static constexpr float kRiseRate = 0.7f;  // units per second
  static constexpr float kStepWait = 0.01f;

  void Start() override;
  void OnTriggerEnter(gw::Collider& other) override;
  gw::Routine MoveUp();
};

// Loose sand under the roller: every entry of "Roller" reports a pass; while it stays the loose
// sand sinks and the rolled surface rises, until the loose sand is down.
class DescreaseSand final : public RoadSegment {
  GW_COMPONENT(DescreaseSand)
 public:
  gw::Ref<gw::Transform> child1;  // the loose sand (first child)
  gw::Ref<gw::Transform> child2;  // the rolled surface (second child)

  static constexpr float kLooseBottom = -1.63f;
  static constexpr float kSinkRate = 1.0f;
  static constexpr float kSurfaceTop = -0.5f;
  static constexpr float kSurfaceRate = 0.8f;

  void Start() override;
  void OnTriggerEnter(gw::Collider& other) override;
  void OnTriggerStay(gw::Collider& other) override;
};

// Concrete poured by the spout: every entry of "Dest" reports to the concrete machine (the
// segment re-tags itself "Untagged"); the layer rises only while "Dest" stays over it.
class IncreaseCement final : public RoadSegment {
  GW_COMPONENT(IncreaseCement)
 public:
  gw::Ref<gw::Transform> child;  // the concrete layer (first child)

  static constexpr float kTop = -0.2f;
  static constexpr float kRiseRate = 0.7f;

  void Start() override;
  void OnTriggerEnter(gw::Collider& other) override;
  void OnTriggerStay(gw::Collider& other) override;
};
