// Objective texts, the objective panel's scene start and the objective dialog's OK, which
// closes the briefing and shows the controls.
#include "mission/objectives.h"

#include "mission/mission_level.h"
#include "shell/scene_refs.h"

// --- ObjectivePanelScript ------------------------------------------------------------------------

std::vector<std::string> ObjectivePanelScript::DefaultTexts() {
  // Position is what identifies a text, since several wordings repeat. Levels reach their entry
  // through ObjectiveIndexForLevel: level 1 takes index 0, level 2 takes index 2 and level 20
  // takes index 21, the last one. Inserting or removing an entry shifts the later levels unless
  // that map changes too.
  return {
      "Drive truck to the position",
      "Drive crane to the position",
      "Drive crane to the position and dump the truck with stones",
      "Drive the truck with stones to the position",
      "Clean the snow with digger from area",
      "Remove the snow outside the house with crane",
      "Drive the truck with snow to the position",
      "Load the vehicles with lifter on truck",
      "Drive the truck with vehicles to the position ",
      "Drive digger to the position and dump the sand with digger",
      "Throw sand on constructed road for road construction",
      "Using Road Roller plane sand on the road",
      "Throw Concrete on constructed road ",
      "Using Road Roller plane sand on the road",
      "Load heavy vehicles on truck",
      "Drive truck with vehicles to the position",
      "Drive Truck to the position",
      "Drive crane to the position",
      "Drive crane to the position and dump the truck with stones",
      "Drive the truck with stones to the position",
      "Drive digger to the position and dump the sand with digger",
      "Using Road Roller plane sand on the road",
  };
}

void ObjectivePanelScript::Describe(gw::Fields& f) {
  f("ObjTexts", ObjTexts);
  f("objectiveDial", objectiveDial);
  f("ObjectiveText", ObjectiveText);
  f("helpText", helpText);
}

void ObjectivePanelScript::Methods(gw::MethodTable<ObjectivePanelScript>& m) {
  m("ShowObjectiveText", &ObjectivePanelScript::ShowObjectiveText);
}

void ObjectivePanelScript::Start() {
  instance = this;
  ReportUnsetRefs(*this);
  // The level number is not itself the index: level 17, for example, maps to 18, the crane text
  // about dumping stones.
  ShowObjectiveText(mission::ObjectiveIndexForLevel(mission::MissionLevel()));
}

void ObjectivePanelScript::ShowObjectiveText(int no) {
  SetShown(objectiveDial, true);
  // A negative or too large `no` gives an empty string instead of reading outside the list. It is
  // still written below, so an earlier objective does not linger in the labels.
  const std::string text = no >= 0 && size_t(no) < ObjTexts.size() ? ObjTexts[size_t(no)] : std::string();
  // Each label is optional on its own: an unset one is skipped and the other still gets the text.
  if (gw::Text* t = ObjectiveText.get()) t->text = text;
  if (gw::Text* t = helpText.get()) t->text = text;
}

// --- ObjectiveScript -----------------------------------------------------------------------------

void ObjectiveScript::Describe(gw::Fields& f) {
  f("ObjDialouge", ObjDialouge);
  f("controls", controls);
}

void ObjectiveScript::Methods(gw::MethodTable<ObjectiveScript>& m) { m("OKClicked", &ObjectiveScript::OKClicked); }

void ObjectiveScript::Start() {
  ReportUnsetRefs(*this);
  // The time scale is global, so scaled time stands still for the whole game until OKClicked or
  // other code raises it again.
  gw::Time::timeScale = 0;
}

void ObjectiveScript::OKClicked() {
  // Sets normal speed outright instead of restoring an earlier value. GamePlayScript::GameStart,
  // which gates the countdown, is not touched here.
  gw::Time::timeScale = 1;
  SetShown(controls, true);
  SetShown(ObjDialouge, false);
}
