// Shared set-up of the vehicle tests: a fresh app run with physics, flat ground or a ramp, and
// a driving input the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/vehicle.h"

namespace gw::test {

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics::Install();
    App::Reset();
    input = {};
    VehicleController::SetInputSource([this] { return input; });
  }
  void TearDown() override { VehicleController::SetInputSource(nullptr); }

  static void Seconds(float s) {
    for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) App::Frame(1.0f / 60);
  }
  // Flat ground, top at y = 0.
  static void Ground() {
    GameObject* go = GameObject::Create("Ground");
    go->transform().SetPosition(Vec3(0, -0.5f, 0));
    go->AddComponent<BoxCollider>()->size = Vec3(600, 1, 600);
  }
  // A ramp rising along +Z from z = `foot` at `degrees`, `length` metres long, 12 m wide.
  static void Ramp(float foot, float degrees, float length) {
    const float a = glm::radians(degrees);
    GameObject* go = GameObject::Create("Ramp");
    // A 1 m thick slab whose top surface starts at the foot on the ground.
    const Vec3 topMid(0, std::sin(a) * length / 2, foot + std::cos(a) * length / 2);
    const Vec3 down = Vec3(0, -std::cos(a), std::sin(a)) * 0.5f;
    go->transform().SetPositionAndRotation(topMid + down, QuatFromEuler(Vec3(-degrees, 0, 0)));
    go->AddComponent<BoxCollider>()->size = Vec3(12, 1, length);
  }
  static float Heading(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  DriveState input;
};

}  // namespace gw::test
