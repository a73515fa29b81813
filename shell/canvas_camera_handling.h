// CanvasCameraHandling: while its panel is active, a canvas draws through a camera of its own;
// DeActivePannel puts the canvas back over the screen and switches the camera off.
#pragma once

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

class CanvasCameraHandling : public gw::Component {
  GW_COMPONENT(CanvasCameraHandling)
 public:
  gw::Ref<gw::Camera> camera;
  gw::Ref<gw::Canvas> canvas;

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<CanvasCameraHandling>& m);

  void Awake() override;
  // Each time the object becomes active: camera on, canvas drawn through it.
  void OnEnable() override;
  // Canvas back to overlay, camera off.
  void DeActivePannel();
};
