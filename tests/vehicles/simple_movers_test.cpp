// The simple movers: the car's axles under drive, steer and brake, the walker's straight line
// and yaw, the wheel's turn per frame and the ball's torque along the camera.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "vehicles/vehicles.h"

namespace {

using gw::Input;

// Runs the small movement scripts one frame or a few at a time and reads the wheels, transforms or
// bodies they drive. Input is held through named axes, which keep their value over later frames
// until a test sets them again. Physics and input are installed before the reset that starts a
// test, and the log is cleared because the walker test searches it. The car tests share MakeCar,
// which builds one driven axle and one that merely steers.
class SimpleMovers : public ::testing::Test {
 protected:
  void SetUp() override {
    gw::Physics::Install();
    gw::Input::Install();
    gw::App::Reset();
    gw::SetLogEcho(false);
    gw::ClearLog();
  }
  void TearDown() override {
    gw::App::Reset();
    // The echo setting is global, so it is switched back on for tests that run later.
    gw::SetLogEcho(true);
  }
  // Sixty frames at the default step make one second; the wheel test passes its own step.
  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) gw::App::Frame(dt);
  }
  // A refused axis name marks the test as failed, but the assertion returns from this helper alone
  // and the test body carries on.
  static void Hold(const char* axis, float value) { ASSERT_TRUE(Input::HoldAxis(axis, value)); }
};

// A car with a driven front axle that steers and a rear axle that steers the other way.
struct Car {
  CarController* controller;
  gw::WheelCollider *frontLeft, *frontRight, *rearLeft, *rearRight;
  gw::GameObject* frontLeftMesh;
};

// Only the front left wheel gets a mesh; the other three leave theirs unset, and the car has to
// run like that.
Car MakeCar() {
  gw::GameObject* body = gw::GameObject::Create("Car");
  body->AddComponent<gw::Rigidbody>();
  auto wheel = [&](const char* name, float x, float z) {
    gw::GameObject* go = gw::GameObject::Create(name, &body->transform());
    go->transform().SetLocalPosition(gw::Vec3(x, 0, z));
    return go->AddComponent<gw::WheelCollider>();
  };
  Car car{};
  car.frontLeft = wheel("FL", 1, 1.5f);
  car.frontRight = wheel("FR", -1, 1.5f);
  car.rearLeft = wheel("RL", 1, -1.5f);
  car.rearRight = wheel("RR", -1, -1.5f);
  car.frontLeftMesh = gw::GameObject::Create("FLMesh");
  car.controller = body->AddComponent<CarController>();
  car.controller->maxMotorTorque = 300;
  car.controller->maxSteeringAngle = 30;
  Dot_Truck front;
  front.leftWheel = car.frontLeft;
  front.rightWheel = car.frontRight;
  front.leftWheelMesh = car.frontLeftMesh;
  front.motor = front.steering = true;
  // motor is not set, so this axle receives no drive torque. reverseTurn flips the steering sign:
  // 30 at the front is -30 here.
  Dot_Truck rear;
  rear.leftWheel = car.rearLeft;
  rear.rightWheel = car.rearRight;
  rear.steering = rear.reverseTurn = true;
  car.controller->truck_Infos = {front, rear};
  return car;
}

TEST_F(SimpleMovers, CarDrivesSteersAndBrakesAxleByAxle) {
  Car car = MakeCar();
  // Half throttle of 300 gives 150 on the driven wheels, and full steering gives the maximum angle
  // of 30.
  Hold("Vertical", 0.5f);
  Hold("Horizontal", 1);
  Frames(1);
  EXPECT_FLOAT_EQ(car.frontLeft->motorTorque, 150);
  EXPECT_FLOAT_EQ(car.frontRight->motorTorque, 150);
  EXPECT_FLOAT_EQ(car.rearLeft->motorTorque, 0);  // not a driven axle
  EXPECT_FLOAT_EQ(car.frontLeft->steerAngle, 30);
  EXPECT_FLOAT_EQ(car.rearRight->steerAngle, -30);  // reverseTurn
  EXPECT_EQ(car.frontLeft->brakeTorque, 0);

  struct Case {
    float jump;
    bool brakes;
  };
  // The brake threshold is 0.001, itself excluded, and works on the size of the input, so -0.5
  // brakes as well.
  for (const Case c : {Case{0.001f, false}, Case{0.0011f, true}, Case{-0.5f, true}}) {
    SCOPED_TRACE(c.jump);
    Hold("Jump", c.jump);
    Frames(1);
    for (gw::WheelCollider* w : {car.frontLeft, car.frontRight, car.rearLeft, car.rearRight})
      EXPECT_EQ(w->brakeTorque, c.brakes ? 300.0f : 0.0f);
    // The throttle is still held at 0.5 from above; braking overrides it with 0, and the first row
    // shows 150 while the brake is off.
    EXPECT_EQ(car.frontLeft->motorTorque, c.brakes ? 0.0f : 150.0f);
  }
}

TEST_F(SimpleMovers, AxleWithoutMotorKeepsItsLastTorque) {
  Car car = MakeCar();
  // 77 is a value the car would not compute here, so finding it afterwards proves that the
  // undriven axle was not written, not even with 0.
  car.rearLeft->motorTorque = car.rearRight->motorTorque = 77;
  Hold("Vertical", 1);
  Frames(1);
  EXPECT_EQ(car.rearLeft->motorTorque, 77);
  EXPECT_EQ(car.frontLeft->motorTorque, 300);
}

TEST_F(SimpleMovers, WheelMeshFollowsItsColliderPose) {
  Car car = MakeCar();
  Frames(3);
  gw::Vec3 p;
  gw::Quat q;
  car.frontLeft->GetWorldPose(p, q);
  EXPECT_NEAR(glm::distance(car.frontLeftMesh->transform().position(), p), 0, 1e-4f);
}

// The step is fixed per frame: four frames give 40 degrees at 30 frames a second and at 60 alike.
TEST_F(SimpleMovers, WheelTurnsTenDegreesEachFrameWhateverTheFrameTime) {
  for (const float dt : {1.0f / 30, 1.0f / 60}) {
    SCOPED_TRACE(dt);
    gw::App::Reset();
    gw::GameObject* go = gw::GameObject::Create("Wheel");
    go->AddComponent<WheelRotationScript>();
    Frames(4, dt);
    EXPECT_NEAR(go->transform().localEulerAngles().x, 40, 1e-3f);
  }
}

TEST_F(SimpleMovers, WalkerMovesAlongWorldZWhateverItsHeadingAndYaws) {
  gw::GameObject* go = gw::GameObject::Create("Walker");
  // Turned to face world +X, so a walker following its own heading would gain X and not Z.
  go->transform().SetEulerAngles(gw::Vec3(0, 90, 0));
  auto* walker = go->AddComponent<PlayerControlScript>();
  walker->speed = 3;
  walker->turnSpeed = 60;
  Hold("Vertical", 1);
  Hold("Horizontal", 0.5f);
  // One second: 3 along Z, and 60 * 0.5 = 30 degrees of yaw on top of the starting 90.
  Frames(60);
  const gw::Vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-3f);
  EXPECT_NEAR(go->transform().eulerAngles().y, 120, 0.05f);
  // The walker writes its horizontal input to the log, where the held 0.5 must appear.
  EXPECT_TRUE(gw::LogContains("0.5"));
}

TEST_F(SimpleMovers, BallRollsAlongTheCameraAndHopsOnAPress) {
  gw::GameObject* cam = gw::GameObject::Create("Camera");
  // The tag marks this as the main camera, whose yaw of 90 sets the axis the ball spins about.
  cam->tag = "MainCamera";
  cam->AddComponent<gw::Camera>();
  cam->transform().SetEulerAngles(gw::Vec3(0, 90, 0));
  gw::GameObject* go = gw::GameObject::Create("Ball");
  auto* body = go->AddComponent<gw::Rigidbody>();
  // Without gravity the ball gains no vertical speed by itself, so the upward speed at the end can
  // be put down to the press.
  body->useGravity = false;
  go->AddComponent<gw::SphereCollider>();
  auto* ball = go->AddComponent<BallController>();
  ball->rigid = body;
  ball->speed = 2;
  Hold("Vertical", 1);
  Frames(10);
  // The camera's local +X is world -Z when it faces +X: the ball spins about world -Z.
  const gw::Vec3 w = body->angularVelocity();
  EXPECT_LT(w.z, -0.01f);
  EXPECT_NEAR(w.x, 0, 1e-3f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-4f);

  Input::MouseButton(true, gw::Vec2(10, 10));
  // Two frames give the press time to be seen by the script and to show up in the body's velocity.
  Frames(2);
  EXPECT_GT(body->velocity().y, 0.1f);
}

}  // namespace
