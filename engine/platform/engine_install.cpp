// The engine's start-up: every module's component types registered for scene files, every
// module's system plugged into the frame, the wiring between modules, and the devices a run uses.
#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_internal.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "engine/vehicle/vehicle.h"

namespace gw {
namespace {

// Pointer events reach the UI through the input module, whoever fed them (devices, the harness).
void ForwardPointerToUi(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Down:
      Ui::PointerDown(e.id, e.position);
      break;
    case PointerAction::Move:
      Ui::PointerMove(e.id, e.position);
      break;
    case PointerAction::Up:
      Ui::PointerUp(e.id, e.position);
      break;
    case PointerAction::Cancel:
      Ui::PointerCancel(e.id);
      break;
  }
}

}  // namespace

void InstallEngine() {
  Registry& types = Types();
  RegisterCoreComponents(types);
  RegisterPhysicsComponents(types);
  RegisterVehicleComponents(types);
  RegisterUiComponents(types);
  RegisterRenderComponents(types);
  RegisterAudioComponents(types);

  Input::Install();
  Physics::Install();
  Ui::Install();
  Tween::Install();
  Render::Install();
  Audio::Install();
  ads::Install();

  static const bool wired = [] {
    Input::AddPointerListener(ForwardPointerToUi);
    VehicleController::SetInputSource(Input::Drive);
    return true;
  }();
  (void)wired;
}

void OpenDevices(bool headless) { Audio::Open(headless); }

void CloseDevices() { Audio::Close(); }

}  // namespace gw
