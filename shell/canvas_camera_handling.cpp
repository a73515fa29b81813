// The canvas-camera switch of menu panels: camera mode while the panel shows, overlay after
// DeActivePannel.
#include "shell/canvas_camera_handling.h"

#include "shell/scene_refs.h"

// Switches one canvas between its own camera and the plain screen overlay. Activating the panel
// selects the camera; the way back is not tied to deactivation, so DeActivePannel has to be called
// for it.
void CanvasCameraHandling::Describe(gw::Fields& f) {
  f("camera", camera);
  f("canvas", canvas);
}

void CanvasCameraHandling::Methods(gw::MethodTable<CanvasCameraHandling>& m) {
  m("DeActivePannel", &CanvasCameraHandling::DeActivePannel);
}

void CanvasCameraHandling::Awake() { ReportUnsetRefs(*this); }

void CanvasCameraHandling::OnEnable() {
  if (camera) camera->SetEnabled(true);
  if (canvas) {
    canvas->renderMode = gw::Canvas::RenderMode::Camera;
    canvas->worldCamera = camera ? &camera->gameObject() : nullptr;
  }
}

void CanvasCameraHandling::DeActivePannel() {
  // The canvas leaves camera mode first, so it does not depend on a camera that is already off.
  if (canvas) canvas->renderMode = gw::Canvas::RenderMode::Overlay;
  if (camera) camera->SetEnabled(false);
}
