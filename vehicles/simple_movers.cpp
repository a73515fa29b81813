// The simple movers: the car on wheel colliders, the walker, the spinning wheel and the ball,
// each driven straight from the input axes.
#include "vehicles/simple_movers.h"

#include <cmath>
#include <sstream>

#include "engine/input/input.h"
#include "engine/render/render.h"
#include "shell/scene_refs.h"

using gw::Input;

// --- CarController ------------------------------------------------------------------------------

void Dot_Truck::Describe(gw::Fields& f) {
  f("leftWheel", leftWheel);
  f("leftWheelMesh", leftWheelMesh);
  f("rightWheel", rightWheel);
  f("rightWheelMesh", rightWheelMesh);
  f("motor", motor);
  f("steering", steering);
  f("reverseTurn", reverseTurn);
}

void CarController::Describe(gw::Fields& f) {
  f("truck_Infos", truck_Infos);
  f("maxMotorTorque", maxMotorTorque);
  f("maxSteeringAngle", maxSteeringAngle);
}

void CarController::Awake() {
  for (size_t i = 0; i < truck_Infos.size(); ++i)
    if (!truck_Infos[i].leftWheel || !truck_Infos[i].rightWheel)
      gw::LogError(gameObject().Path() + " (CarController): axle " + std::to_string(i) +
                   " of \"truck_Infos\" needs both wheel colliders");
}

void CarController::Update() {
  float motor = maxMotorTorque * Input::GetAxis("Vertical");
  const float steer = maxSteeringAngle * Input::GetAxis("Horizontal");
  float brake = 0;
  if (std::abs(Input::GetAxis("Jump")) > kBrakeThreshold) {
    brake = maxMotorTorque;
    motor = 0;
  }
  for (const Dot_Truck& axle : truck_Infos) {
    gw::WheelCollider* left = axle.leftWheel.get();
    gw::WheelCollider* right = axle.rightWheel.get();
    if (!left || !right) continue;  // reported when the car woke
    if (axle.steering) right->steerAngle = left->steerAngle = steer * (axle.reverseTurn ? -1.0f : 1.0f);
    if (axle.motor) left->motorTorque = right->motorTorque = motor;
    left->brakeTorque = right->brakeTorque = brake;
    VisualizeWheel(axle);
  }
}

void CarController::VisualizeWheel(const Dot_Truck& axle) {
  for (auto [wheel, mesh] :
       {std::pair{&axle.leftWheel, &axle.leftWheelMesh}, std::pair{&axle.rightWheel, &axle.rightWheelMesh}}) {
    gw::WheelCollider* w = wheel->get();
    gw::GameObject* m = mesh->get();
    if (!w || !m) continue;
    gw::Vec3 position;
    gw::Quat rotation;
    w->GetWorldPose(position, rotation);
    m->transform().SetPositionAndRotation(position, rotation);
  }
}

// --- PlayerControlScript ------------------------------------------------------------------------

void PlayerControlScript::Describe(gw::Fields& f) {
  f("speed", speed);
  f("turnSpeed", turnSpeed);
}

void PlayerControlScript::Update() {
  const float h = Input::GetAxis("Horizontal");
  const float v = Input::GetAxis("Vertical");
  std::ostringstream line;
  line << h;
  gw::LogLine(line.str());
  gw::Transform& t = transform();
  const float dt = gw::Time::deltaTime;
  t.SetPosition(t.position() + gw::Vec3(0, 0, v * dt * speed));
  // The rotation's quaternion parts stand in for Euler angles here: a tilted walker turns oddly.
  const gw::Quat q = t.rotation();
  t.Rotate(gw::Vec3(q.x, h, q.z) * turnSpeed * dt);
}

// --- BallController -----------------------------------------------------------------------------

void BallController::Describe(gw::Fields& f) {
  f("rigid", rigid);
  f("speed", speed);
}

void BallController::Awake() { ReportUnsetRefs(*this); }

void BallController::Update() {
  gw::Rigidbody* body = rigid.get();
  if (!body) return;
  if (gw::Camera* camera = gw::Camera::main()) {
    // Torque about the camera's +X (its left) rolls the ball forward and about its +Z (forward)
    // rolls it to the right, so the ball goes where the stick points.
    const gw::Vec3 local(Input::GetAxis("Vertical"), 0, Input::GetAxis("Horizontal"));
    body->AddTorque(camera->transform().TransformDirection(local) * speed);
  } else if (!reportedNoCamera_) {
    reportedNoCamera_ = true;
    gw::LogError(gameObject().Path() + " (BallController): no camera in the scene to roll along");
  }
  if (Input::GetMouseButtonDown(0)) body->AddForce(gw::Vec3(0, kHopForce, 0));
}
