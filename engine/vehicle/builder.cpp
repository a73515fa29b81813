// Ready vehicle set-ups: the presets of each kind and BuildVehicle, which makes the body,
// its box collider, four wheels with visual objects, and the controller.
#include <cmath>
#include <numbers>

#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

// Feeds both the colliders' targetPosition and the mount height, which have to agree; otherwise
// the body would settle off its planned height.
constexpr float kRestPosition = 0.5f;  // suspension travel used at rest

struct WheelPlace {
  const char* name;
  float side;  // +1 left (+X), -1 right
  bool front;
};
// The order here becomes the order of controller->wheels: index 0 is front left, index 3 rear
// right.
constexpr WheelPlace kWheels[] = {{"FL", 1, true}, {"FR", -1, true}, {"RL", 1, false}, {"RR", -1, false}};

}  // namespace

// Starts from VehicleDef's defaults and overrides only some fields, so a changed default in the
// header reaches the presets that leave that field out. The Truck, for instance, sets no
// wheelRadius and gets 0.55. Position and yaw stay zero for the caller to fill in.
VehicleDef VehiclePreset(VehicleKind kind) {
  VehicleDef d;
  switch (kind) {
    case VehicleKind::Truck:
      d.name = "Truck";
      d.mass = 8000;
      d.bodySize = Vec3(2.5f, 1.6f, 6.5f);
      d.centerOfMass = Vec3(0, 0.8f, 0);
      d.maxMotorTorque = 5500;
      d.maxBrakeTorque = 6000;
      d.handbrakeTorque = 9000;
      d.topSpeed = 40;
      break;
    case VehicleKind::Crane:
      d.name = "Crane";
      d.mass = 14000;
      d.bodySize = Vec3(2.7f, 2.2f, 9);
      d.centerOfMass = Vec3(0, 1.0f, 0);
      d.wheelRadius = 0.65f;
      d.track = 2.3f;
      d.frontAxle = 3.2f;
      d.rearAxle = -3.2f;
      // Motor torque counts per driven wheel: 5000 on four wheels gives 20000 in all, while the
      // Truck's 5500 on its two rear wheels gives 11000.
      d.allWheelDrive = true;
      d.maxMotorTorque = 5000;
      d.maxBrakeTorque = 12500;
      d.handbrakeTorque = 19000;
      d.maxSteerAngle = 28;
      d.topSpeed = 30;
      break;
    case VehicleKind::Digger:
      d.name = "Digger";
      d.mass = 9000;
      d.bodySize = Vec3(2.4f, 2.0f, 5);
      d.centerOfMass = Vec3(0, 0.9f, 0);
      d.wheelRadius = 0.6f;
      d.track = 2.0f;
      d.frontAxle = 1.6f;
      d.rearAxle = -1.6f;
      d.allWheelDrive = true;
      d.maxMotorTorque = 3500;
      d.maxBrakeTorque = 7400;
      d.handbrakeTorque = 11000;
      d.topSpeed = 25;
      break;
    case VehicleKind::Forklift:
      d.name = "Forklift";
      d.mass = 3500;
      d.bodySize = Vec3(1.3f, 1.4f, 3.0f);
      d.bodyClearance = 0.3f;
      d.centerOfMass = Vec3(0, 0.5f, 0);
      d.wheelRadius = 0.35f;
      d.track = 1.1f;
      d.frontAxle = 0.8f;
      d.rearAxle = -0.8f;
      d.suspensionDistance = 0.15f;
      d.maxMotorTorque = 1600;
      d.maxBrakeTorque = 1700;
      d.handbrakeTorque = 2600;
      d.maxSteerAngle = 40;
      d.topSpeed = 20;
      break;
    case VehicleKind::RoadRoller:
      d.name = "RoadRoller";
      d.mass = 10000;
      d.bodySize = Vec3(2.2f, 1.8f, 4.5f);
      d.bodyClearance = 0.6f;
      d.centerOfMass = Vec3(0, 0.9f, 0);
      d.wheelRadius = 0.75f;
      d.track = 1.6f;
      d.frontAxle = 1.5f;
      d.rearAxle = -1.5f;
      d.suspensionDistance = 0.15f;
      d.allWheelDrive = true;
      d.maxMotorTorque = 4500;
      d.maxBrakeTorque = 10300;
      d.handbrakeTorque = 15000;
      d.topSpeed = 12;
      break;
  }
  return d;
}

// The root's origin lies on the ground, so def.position is the ground point under the vehicle and
// the heights below are measured from it.
GameObject* BuildVehicle(const VehicleDef& def) {
  GameObject* root = GameObject::Create(def.name);
  root->transform().SetPositionAndRotation(def.position, QuatFromEuler(Vec3(0, def.yaw, 0)));
  auto* rb = root->AddComponent<Rigidbody>();
  rb->mass = def.mass;
  // Measured from the ground-level root, not from the box: the Truck's 0.8 lies below its box
  // centre at 1.3, which makes it harder to tip over.
  rb->centerOfMass = def.centerOfMass;

  GameObject* body = GameObject::Create("Body", &root->transform());
  // Half the height is added because the box is centred on its object: 0.5 + 1.6 / 2 = 1.3 for the
  // Truck, so it spans 0.5 to 2.1.
  body->transform().SetLocalPosition(Vec3(0, def.bodyClearance + def.bodySize.y / 2, 0));
  body->AddComponent<BoxCollider>()->size = def.bodySize;

  // Springs for the wanted bounce: a quarter of the mass on each at the given frequency.
  const float sprung = def.mass / 4;
  // With 2000 kg per wheel and 1.6 Hz, the Truck gets an omega of about 10.05 and a spring of
  // about 202000.
  const float omega = 2 * std::numbers::pi_v<float> * def.suspensionFrequency;
  const float spring = sprung * omega * omega;
  // 2 * sqrt(spring * mass) is critical damping; a share of 0.5 gives the Truck about 20100.
  const float damper = 2 * def.suspensionDamping * std::sqrt(spring * sprung);
  // Mounted so that at rest the wheels stand on the ground at the root's origin.
  const float mountY = def.wheelRadius + def.suspensionDistance * (1 - kRestPosition);

  // Has to sit on the Rigidbody's own object, since VehicleController::Body looks for it there.
  auto* controller = root->AddComponent<VehicleController>();
  controller->maxMotorTorque = def.maxMotorTorque;
  controller->maxBrakeTorque = def.maxBrakeTorque;
  controller->handbrakeTorque = def.handbrakeTorque;
  controller->maxSteerAngle = def.maxSteerAngle;
  controller->topSpeed = def.topSpeed;
  for (const WheelPlace& place : kWheels) {
    const Vec3 at(place.side * def.track / 2, mountY, place.front ? def.frontAxle : def.rearAxle);
    GameObject* wheelObject = GameObject::Create(std::string("Wheel") + place.name, &root->transform());
    wheelObject->transform().SetLocalPosition(at);
    auto* wheel = wheelObject->AddComponent<WheelCollider>();
    wheel->radius = def.wheelRadius;
    wheel->suspensionDistance = def.suspensionDistance;
    wheel->targetPosition = kRestPosition;
    wheel->spring = spring;
    wheel->damper = damper;
    wheel->forwardFriction = def.grip;
    wheel->sidewaysFriction = def.grip;
    GameObject* visual = GameObject::Create(std::string("Wheel") + place.name + "Visual", &root->transform());
    // Holds until the controller's first LateUpdate: the Truck's mount at 0.7 less 0.15 gives
    // 0.55, its wheel radius, so the tyre touches the ground.
    visual->transform().SetLocalPosition(at - Vec3(0, def.suspensionDistance * (1 - kRestPosition), 0));
    // Filled by position as collider, visual, steer, drive, handbrake; reordering VehicleWheel's
    // fields would swap the roles without a compile error.
    controller->wheels.push_back({wheel, visual, place.front, def.allWheelDrive || !place.front, !place.front});
  }
  return root;
}

// VehicleWheel is absent because it is plain data described through the controller's wheels, not a
// component.
void RegisterVehicleComponents(Registry& registry) {
  registry.Register<VehicleController>();
  registry.Register<VehicleCamera>();
  registry.Register<EngineSound>();
  registry.Register<DrivingSounds>();
  registry.Register<HydraulicRam>();
}

}  // namespace gw
