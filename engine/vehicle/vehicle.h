// The vehicle kit: a VehicleController driving raycast wheels from the driving input, a
// follow camera, hydraulic rams that follow their joints, and ready set-ups (truck, crane,
// digger, forklift, road roller).
// This header is the module's manual.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace gw {

// =============================================================================================
// How a vehicle drives.
//
// A vehicle is an object with a Rigidbody, its colliders, WheelColliders on child objects and
// a VehicleController. Each fixed step (before the physics step) the enabled controller reads
// the driving input and sets its wheels: steering on the steer wheels, motor torque on the
// drive wheels (fading out towards topSpeed), brakes when the brake pedal is down, when the
// throttle points against the way the vehicle rolls, a little while it coasts, and fully to
// hold it when it crawls (under 5 km/h) without throttle; the handbrake on the handbrake
// wheels. Each frame (LateUpdate) it puts every visual wheel (an object of its own, not the
// WheelCollider's) where the collider's GetWorldPose says. A disabled controller reads no
// input and holds the brakes, so the vehicle comes to a stop and stays there.
//
// Input: the controller asks the driving-input source for a DriveState (the input module's
// type). The engine's start-up (InstallEngine) installs Input::Drive, which follows the active
// control set; until then the source answers "no input".

// ---------------------------------------------------------------------------------------------
// Types

// One wheel of a vehicle: its collider, the object that shows it, and what it does.
struct VehicleWheel {
  Ref<WheelCollider> collider;
  Ref<GameObject> visual;  // may be empty
  bool steer = false;
  bool drive = false;
  bool handbrake = false;
  // "collider", "visual", "steer", "drive", "handbrake".
  void Describe(Fields& f);
};

class VehicleController final : public Component {
  GW_COMPONENT(VehicleController)
 public:
  float maxMotorTorque = 4000;    // newton-metres on each drive wheel
  float maxBrakeTorque = 8000;    // newton-metres on each wheel
  float handbrakeTorque = 12000;  // newton-metres on each handbrake wheel
  float maxSteerAngle = 30;       // degrees at standstill; less at speed
  float topSpeed = 40;            // km/h
  std::vector<VehicleWheel> wheels;

  // Speed over the ground in km/h, as of the last fixed step (also while disabled).
  float speed() const;

  // Where every controller reads its driving input. The default source answers no input.
  // The source is wiring, not game state: it stays across App::Reset.
  static void SetInputSource(std::function<DriveState()> source);
  static DriveState ReadInput();

  // "maxMotorTorque", "maxBrakeTorque", "handbrakeTorque", "maxSteerAngle", "topSpeed",
  // "wheels".
  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Drive(const DriveState& in);
  Rigidbody* Body() const;
  mutable Ref<Rigidbody> body_;
  float steer_ = 0;  // degrees, eased towards the input's
};

// A follow camera: stays behind and above its target, eases after it, and never goes below the
// ground under it. Put it on the object that carries the camera.
class VehicleCamera final : public Component {
  GW_COMPONENT(VehicleCamera)
 public:
  Ref<VehicleController> target;
  float distance = 9;       // metres behind the target
  float height = 4;         // metres above it
  float damping = 4;        // higher follows faster; 1 / seconds
  float lookHeight = 1.5f;  // aims this far above the target's origin
  float groundClearance = 0.5f;

  // "target", "distance", "height", "damping", "lookHeight", "groundClearance".
  void Describe(Fields& f) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Follow(float blend);
};

// The engine's hum: a looping AudioSource on the same object whose pitch and volume follow the
// speed of the VehicleController on this object or above it, from idle at rest to full at top
// speed, and the throttle while that controller drives: full throttle adds throttlePitch and
// throttleVolume (eased over about a fifth of a second). `family` ("truck", "crane", "digger",
// "forklift", "roller") picks the clip "synth/engine_FAMILY" when the source has none and plays
// "synth/engine_start" once each time the controller is switched on (the player takes the
// wheel); with no family and no clip it plays "synth/engine".
class EngineSound final : public Component {
  GW_COMPONENT(EngineSound)
 public:
  std::string family;
  float idlePitch = 0.8f;
  float fullPitch = 1.8f;
  float idleVolume = 0.35f;
  float fullVolume = 0.8f;
  float throttlePitch = 0;
  float throttleVolume = 0;

  // "family", "idlePitch", "fullPitch", "idleVolume", "fullVolume", "throttlePitch",
  // "throttleVolume".
  void Describe(Fields& f) override;
  void Start() override;
  void Update() override;

 private:
  Ref<VehicleController> vehicle_;
  Ref<AudioSource> source_;
  float throttle_ = 0;  // eased
  bool driving_ = false;
};

// The sounds of a machine on the move, on their own looping sources added to this object: the
// reverse beeper while the VehicleController above backs up faster than 1 km/h, tyre crunch
// rising with speed, and the air brake's sigh once when it comes to a stop from over 8 km/h.
class DrivingSounds final : public Component {
  GW_COMPONENT(DrivingSounds)
 public:
  bool beeper = true;
  float tyreVolume = 0.5f;  // at top speed

  // "beeper", "tyreVolume".
  void Describe(Fields& f) override;
  void Start() override;
  void Update() override;

 private:
  Ref<VehicleController> vehicle_;
  Ref<AudioSource> beep_, tyres_, brake_;
  bool rolling_ = false;
};

// A hydraulic ram between two parts of a machine: on the barrel object, mounted on one part, it
// turns the barrel every frame (after the controllers moved their joints) so that its local +Z
// points at `target`, an anchor point on the other part, and sets the rod (a child of the
// barrel, its origin at the rod's barrel end) to (0, 0, distance - rodLength): the rod's far end
// meets the anchor, so the ram stretches as the joint opens. Its up follows the parent's.
class HydraulicRam final : public Component {
  GW_COMPONENT(HydraulicRam)
 public:
  Ref<Transform> target;
  Ref<Transform> rod;
  float rodLength = 1;

  // "target", "rod", "rodLength".
  void Describe(Fields& f) override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Follow();
};

// ---------------------------------------------------------------------------------------------
// Set-ups. BuildVehicle makes a body object with a box collider, four wheels (front ones steer,
// rear ones drive and take the handbrake, all four with allWheelDrive) with visual wheel
// objects, and a VehicleController. The root object stands with its wheels on the ground at
// its origin, facing +Z.

enum class VehicleKind { Truck, Crane, Digger, Forklift, RoadRoller };

struct VehicleDef {
  std::string name = "Truck";
  Vec3 position{0};
  float yaw = 0;  // degrees about +Y

  float mass = 8000;
  Vec3 bodySize{2.5f, 1.6f, 6.5f};  // the box collider
  float bodyClearance = 0.5f;       // its bottom above the ground at rest
  Vec3 centerOfMass{0, 0.7f, 0};    // from the root, at rest on the ground
  float wheelRadius = 0.55f;
  float track = 2.2f;      // between left and right wheel centres
  float frontAxle = 2.2f;  // front wheels' z
  float rearAxle = -2.2f;  // rear wheels' z
  float suspensionDistance = 0.3f;
  float suspensionFrequency = 1.6f;  // hertz of the body on its springs
  float suspensionDamping = 0.5f;    // share of critical damping
  float grip = 1.0f;                 // tyre friction stiffness, along and across
  bool allWheelDrive = false;

  float maxMotorTorque = 4500;
  float maxBrakeTorque = 9000;
  float handbrakeTorque = 14000;
  float maxSteerAngle = 30;
  float topSpeed = 40;
};

// The set-up of each kind, with its mass, size and driving figures.
VehicleDef VehiclePreset(VehicleKind kind);
// Builds the vehicle in the active scene; returns its root object.
GameObject* BuildVehicle(const VehicleDef& def);

// Registers every component type of this module.
void RegisterVehicleComponents(Registry& registry);

}  // namespace gw
