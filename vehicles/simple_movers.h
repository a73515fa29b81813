// The game's own simple movers, each reading the input axes directly: a car on wheel colliders
// (CarController with its axles, Dot_Truck), a walker, a spinning wheel and a rolling ball.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

// One axle of a CarController.
struct Dot_Truck {
  gw::Ref<gw::WheelCollider> leftWheel;
  gw::Ref<gw::GameObject> leftWheelMesh;  // shows the left wheel
  gw::Ref<gw::WheelCollider> rightWheel;
  gw::Ref<gw::GameObject> rightWheelMesh;
  bool motor = false;        // this axle drives
  bool steering = false;     // this axle steers
  bool reverseTurn = false;  // ... the opposite way

  // "leftWheel", "leftWheelMesh", "rightWheel", "rightWheelMesh", "motor", "steering",
  // "reverseTurn".
  void Describe(gw::Fields& f);
};

// A car on wheel colliders: "Vertical" drives, "Horizontal" steers, "Jump" brakes every axle.
class CarController : public gw::Component {
  GW_COMPONENT(CarController)
 public:
  std::vector<Dot_Truck> truck_Infos;  // the axles, in order
  float maxMotorTorque = 0;
  float maxSteeringAngle = 0;  // degrees

  static constexpr float kBrakeThreshold = 0.001f;  // "Jump" beyond this brakes

  void Describe(gw::Fields& f) override;
  void Awake() override;
  // Sets steering, motor and brake torque axle by axle; an axle that does not drive keeps its
  // last motor torque.
  void Update() override;
  // Puts both wheel meshes of `axle` where their colliders say the wheels are.
  static void VisualizeWheel(const Dot_Truck& axle);
};

// Walks along the world Z axis on "Vertical" and turns about its own axes on "Horizontal".
class PlayerControlScript : public gw::Component {
  GW_COMPONENT(PlayerControlScript)
 public:
  float speed = 0;      // scene units per second
  float turnSpeed = 0;  // degrees per second

  void Describe(gw::Fields& f) override;
  // Logs "Horizontal", moves along world Z whatever the heading, then turns by the Euler
  // angles (qx, h, qz) x turnSpeed x frame time with q the present rotation: a plain yaw while
  // the walker stays upright.
  void Update() override;
};

// Spins its object about its own X axis by 10 degrees each frame, whatever the frame time.
class WheelRotationScript : public gw::Component {
  GW_COMPONENT(WheelRotationScript)
 public:
  static constexpr float kDegreesPerFrame = 10;
  void Update() override { transform().Rotate(gw::Vec3(kDegreesPerFrame, 0, 0)); }
};

// Rolls a ball by torque along the main camera's axes; a press of the primary button hops it.
class BallController : public gw::Component {
  GW_COMPONENT(BallController)
 public:
  gw::Ref<gw::Rigidbody> rigid;
  float speed = 0;

  static constexpr float kHopForce = 200;

  void Describe(gw::Fields& f) override;
  void Awake() override;
  // Torque: the camera's world direction of ("Vertical", 0, "Horizontal") x speed.
  void Update() override;

 private:
  bool reportedNoCamera_ = false;
};
