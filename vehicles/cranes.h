// The cranes' controllers: the slewing base, two arm segments and the hand on sliders 6, 3, 4
// and 5 with the parking sequence that wins the mission (CraneScript, ProCraneScript), the
// free-roam crane (CraneScriptFreeMode) and the hydraulic rams that follow the arm.
#pragma once

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "vehicles/free_mode_panel.h"
#include "vehicles/joints.h"
#include "vehicles/parking.h"

// The crane's four joints, shared by the three crane controllers.
struct CraneParts {
  gw::Ref<gw::Transform> CraneCenter;  // slewing base: local Y, -90..90, slider 6
  gw::Ref<gw::Transform> Arm1;         // first segment: local X, arm1Low..0, slider 3
  gw::Ref<gw::Transform> Arm2;         // second segment: local X, -60..20, slider 4
  gw::Ref<gw::Transform> CraneHand;    // hand: local X, -40..70, slider 5

  static constexpr float kArmRate = 10;  // degrees per second of the base and both segments

  // "CraneCenter", "Arm1", "Arm2", "CraneHand".
  void DescribeParts(gw::Fields& f);
  // The four joints in order: base, first segment, second segment, hand. A positive slider
  // lowers each angle. The segments and the hand move once their slider passes `deadZone`,
  // the base as soon as slider 6 is non-zero.
  void MoveParts(float deadZone, float arm1Low, float handRate) const;
};

// The mission crane and its pro model: joints, parking bar and the winning parking sequence.
// They differ only in where their dead zone and hand speed live.
class MissionCrane : public ParkingController, public CraneParts {
 public:
  static constexpr float kArm1Low = -55;

  void Awake() override;
  void Update() override;
  // On a park marker with a full bar: onto the marker, frozen, disabled, bar emptied, won.
  void OnTriggerStay(gw::Collider& other) override;

 protected:
  MissionCrane(const float& deadZone, const float& handRate) : deadZone_(deadZone), handRate_(handRate) {}

 private:
  const float& deadZone_;
  const float& handRate_;
};

class CraneScript : public MissionCrane {
  GW_COMPONENT(CraneScript)
 public:
  // Class-wide: every crane that starts sets them back to 0 and 20.
  static inline float sliderValue = 0;  // dead zone of sliders 3, 4 and 5
  static inline float smoothVal = 20;   // hand speed, degrees per second

  CraneScript() : MissionCrane(sliderValue, smoothVal) {}
  void Describe(gw::Fields& f) override;
  static void Statics(gw::Fields& f);
  void Start() override;
};

class ProCraneScript : public MissionCrane {
  GW_COMPONENT(ProCraneScript)
 public:
  static inline float sliderValue = 0;  // class-wide, set to 0 by every pro crane that starts
  float smoothVal = 0;                  // hand speed from content, degrees per second

  ProCraneScript() : MissionCrane(sliderValue, smoothVal) {}
  void Describe(gw::Fields& f) override;
  static void Statics(gw::Fields& f);
  void Start() override;
};

class CraneScriptFreeMode : public gw::Component, public CraneParts {
  GW_COMPONENT(CraneScriptFreeMode)
 public:
  static inline float sliderValue = 0;  // class-wide, set to 0 by every free-roam crane
  float smoothVal = 0;                  // hand speed from content, degrees per second

  static constexpr float kArm1Low = -50;

  void Describe(gw::Fields& f) override;
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Start() override;
  void Update() override {
    if (IsDriven(*this)) MoveParts(sliderValue, kArm1Low, smoothVal);
  }
};

// Poses three hydraulic-ram animations from sliders 3, 4 and 5, so that the rams follow the
// arm: each ram's normalised time runs up while its slider is positive and down while it is
// negative, within [0, 1], and its animator is posed there every frame.
class CraneHydrolicScript : public gw::Component {
  GW_COMPONENT(CraneHydrolicScript)
 public:
  static inline float sliderValue = 0;  // class-wide, set to 0 at start; read by nothing
  gw::Ref<gw::Animator> H1Anim, H2Anim, H3Anim;

  // Normalised times per second of the three rams: full travel in 5, 7.7 and 3.8 seconds.
  static constexpr float kH1Rate = 0.2f, kH2Rate = 0.13f, kH3Rate = 0.26f;

  void Describe(gw::Fields& f) override;
  static void Statics(gw::Fields& f);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float H1Val = 0, H2Val = 0, H3Val = 0;
};
