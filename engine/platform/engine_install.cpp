// The engine's start-up: every module's component types registered for scene files, every
// module's system plugged into the frame, and the devices a run opens and closes.
#include "engine/content/content.h"
#include "engine/core/core.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_internal.h"
#ifdef GW_HAVE_AUDIO
#include "engine/audio/audio.h"
#endif
#ifdef GW_HAVE_INPUT
#include "engine/input/input.h"
#endif
#ifdef GW_HAVE_RENDER
#include "engine/render/render.h"
#endif
#ifdef GW_HAVE_TWEEN
#include "engine/tween/tween.h"
#endif
#ifdef GW_HAVE_UI
#include "engine/ui/ui.h"
#endif

namespace gw {

// In a file of its own: physics.h and render.h cannot share a translation unit yet (both
// define gw::Bounds).
void InstallPhysicsModule(Registry& types);

// Modules join here as their libraries land; engine/platform/CMakeLists.txt defines
// GW_HAVE_<MODULE> for each library that exists. Asset files resolve against the content root.
void InstallEngine() {
  Registry& types = Types();
  RegisterCoreComponents(types);
#ifdef GW_HAVE_INPUT
  Input::Install();
#endif
#ifdef GW_HAVE_PHYSICS
  InstallPhysicsModule(types);
#endif
#ifdef GW_HAVE_UI
  RegisterUiComponents(types);
  Ui::Install();
#endif
#ifdef GW_HAVE_TWEEN
  Tween::Install();
#endif
#ifdef GW_HAVE_RENDER
  RegisterRenderComponents(types);
  SetAssetRoot(ContentRoot());
  Render::Install();
#endif
#ifdef GW_HAVE_AUDIO
  RegisterAudioComponents(types);
  Audio::SetAssetRoot(ContentRoot());
  Audio::Install();
#endif
}

void OpenDevices([[maybe_unused]] bool headless) {
#ifdef GW_HAVE_AUDIO
  Audio::Open(headless);
#endif
}

void CloseDevices() {
#ifdef GW_HAVE_AUDIO
  Audio::Close();
#endif
}

}  // namespace gw
