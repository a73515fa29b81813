// The fixture the site's mission tests share: the mission fixture with the physics, render and
// vehicle types and one site group registered (once per process), physics and render running.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/vehicle/vehicle.h"
#include "tests/mission/mission_test_util.h"

namespace site_test {

template <void (*RegisterGroup)(gw::Registry&)>
class SiteMissionTest : public mission_test::ControllerTest {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      gw::RegisterPhysicsComponents(gw::Types());
      gw::RegisterRenderComponents(gw::Types());
      gw::RegisterVehicleComponents(gw::Types());
      RegisterGroup(gw::Types());
      return true;
    }();
    (void)registered;
    ControllerTest::SetUp();
    gw::Physics::Install();
    gw::Render::Install();
  }
};

}  // namespace site_test
