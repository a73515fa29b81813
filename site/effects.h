// The site's moving details: dust raised in a volume, a vehicle's spray scaled with its speed,
// scrolling textures (constant rate and a chain driven by speed) and a spinning part.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/vehicle/vehicle.h"

// Shows `objectEnable` while an object tagged "StratEffect" stays in the trigger volume and
// hides it when one leaves. A dust effect that starts shown stays until such an exit.
class EnanleDustEffect : public gw::Component {
  GW_COMPONENT(EnanleDustEffect)
 public:
  gw::Ref<gw::GameObject> objectEnable;  // the dust effect to show

  static constexpr const char* kDustTag = "StratEffect";

  void Describe(gw::Fields& f) override;
  void Start() override;  // reports a missing effect
  void OnTriggerStay(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;
};

// Maximum particle counts of a spray at vehicle speed `s`: the main one and each secondary.
struct SprayCounts {
  int main = 0;
  int secondary = 0;
  bool operator==(const SprayCounts&) const = default;
};

// A vehicle's spray: three particle systems that exist only inside the "Respawn" area and grow
// with the speed of `cantroller` (120 main and 20 secondary particles per unit above 0.5).
class ParticalHandler : public gw::Component {
  GW_COMPONENT(ParticalHandler)
 public:
  gw::Ref<gw::ParticleSystem> particleSystem;  // the main spray
  gw::Ref<gw::ParticleSystem> par1;            // secondary sprays
  gw::Ref<gw::ParticleSystem> par2;
  gw::Ref<gw::VehicleController> cantroller;  // the vehicle whose speed drives them

  static constexpr const char* kAreaTag = "Respawn";
  static constexpr float kMinSpeed = 0.5f;  // at or below: no particles
  static constexpr double kMainPerSpeed = 120;
  static constexpr double kSecondaryPerSpeed = 20;

  // The nearest integers to s × 120 and s × 20, an exact half going to the even one; both 0
  // unless s > 0.5.
  static SprayCounts CountsAt(float s);

  void Describe(gw::Fields& f) override;
  void Start() override;  // reports missing references
  void Update() override;
  void OnTriggerEnter(gw::Collider& other) override;
  void OnTriggerExit(gw::Collider& other) override;
};

// A texture scrolled along U on its renderer's own material ("_MainTex"), so objects sharing
// the material are not moved with it. Both scrollers take their object's renderer on the
// first run.
class TextureScroller : public gw::Component {
 public:
  float scrollSpeedmove = 0.5f;            // texture widths per second
  gw::Ref<gw::MeshRenderer> meshrenderer;  // whose material scrolls

  static constexpr const char* kTextureProperty = "_MainTex";

  void Describe(gw::Fields& f) override;
  // meshrenderer = the renderer of this object; a missing one is reported once.
  void Start() override;

 protected:
  void ScrollTo(double u);
};

// Scrolls at `scrollSpeedmove` texture widths per second of scaled game time: the offset is
// (time × scrollSpeedmove, 0), so it stands still while the game is paused.
class AnimationOffSet : public TextureScroller {
  GW_COMPONENT(AnimationOffSet)
 public:
  void Update() override;
};

// A vehicle's chain or track: the offset is (time × speed × 0.25, 0), a product rather than a
// distance, so the chain stands still with the vehicle and jumps with a change of speed.
// `scrollSpeedmove` is carried but not used.
class ChainHandler : public TextureScroller {
  GW_COMPONENT(ChainHandler)
 public:
  gw::Ref<gw::VehicleController> cantroller;  // the vehicle whose speed drives the chain

  static constexpr double kSpeedFactor = 0.25;

  void Describe(gw::Fields& f) override;
  void Start() override;  // also reports a missing controller
  void Update() override;
};

// Spins its object by -3 degrees about its own Z axis every frame, paused or not.
class RotateScript : public gw::Component {
  GW_COMPONENT(RotateScript)
 public:
  static constexpr float kDegreesPerFrame = -3;
  void Update() override { transform().Rotate(gw::Vec3(0, 0, kDegreesPerFrame)); }
};
