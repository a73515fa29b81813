// The physics module's part of the engine's start-up: its component types and its system.
// Kept apart from engine_install.cpp because physics.h and render.h both define gw::Bounds.
#include "engine/physics/physics.h"

namespace gw {

void InstallPhysicsModule(Registry& types) {
  RegisterPhysicsComponents(types);
  Physics::Install();
}

}  // namespace gw
