// NamePlate: writes its label into a text whenever its object is shown, so each display model
// of the garage names itself on screen.
#pragma once

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class NamePlate : public gw::Component {
  GW_COMPONENT(NamePlate)
 public:
  std::string label;
  gw::Ref<gw::Text> text;

  void Describe(gw::Fields& f) override;
  void Awake() override;
  void OnEnable() override;
};
