// The objective dialog: the texts of the levels' objectives, the panel that shows the chosen
// level's objective at scene start, and the dialog's OK that closes it and shows the controls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

class ObjectivePanelScript : public gw::Component {
  GW_COMPONENT(ObjectivePanelScript)
 public:
  std::vector<std::string> ObjTexts = DefaultTexts();  // by objective index
  gw::Ref<gw::GameObject> objectiveDial;
  gw::Ref<gw::Text> ObjectiveText, helpText;  // both receive the objective

  static inline gw::Ref<ObjectivePanelScript> instance;

  // The 22 objective texts, exactly as the dialog shows them.
  static std::vector<std::string> DefaultTexts();

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<ObjectivePanelScript>& m);

  // Shows the objective of the chosen level.
  void Start() override;
  // Opens the dialog with text `no` (the empty text when there is no such entry).
  void ShowObjectiveText(int no);
};

class ObjectiveScript : public gw::Component {
  GW_COMPONENT(ObjectiveScript)
 public:
  gw::Ref<gw::GameObject> ObjDialouge;  // the dialog to close
  gw::Ref<gw::GameObject> controls;     // the on-screen controls to show

  void Describe(gw::Fields& f) override;
  static void Methods(gw::MethodTable<ObjectiveScript>& m);

  // Freezes the game while the briefing is on screen.
  void Start() override;
  void OKClicked();
};
