// The crate drop zone: the dwell bar that a resting crate fills, the loss when it is lifted
// out, and the delivery.
#include "site/crate_script.h"

#include "mission/delivery_counters.h"
#include "mission/slider_handler.h"
#include "site/site_refs.h"

namespace {

// The crate tags in the order they are tried, with the flag of each.
struct CrateKind {
  const char* tag;
  bool CrateScript::*complete;
};
constexpr CrateKind kCrates[] = {
    {"crate1", &CrateScript::complete1},
    {"crate2", &CrateScript::complete2},
    {"crate3", &CrateScript::complete3},
};

}  // namespace

void CrateScript::Describe(gw::Fields& f) {
  f("filler", filler);
  f("complete1", complete1);
  f("complete2", complete2);
  f("complete3", complete3);
}

void CrateScript::OnTriggerStay(gw::Collider& other) {
  gw::GameObject& crate = other.gameObject();
  for (const CrateKind& kind : kCrates) {
    if (!crate.CompareTag(kind.tag) || this->*kind.complete) continue;
    if (Dwell(kDwellRate)) {
      this->*kind.complete = true;
      Fun(crate);
    }
  }
}

void CrateScript::OnTriggerExit(gw::Collider& other) {
  for (const CrateKind& kind : kCrates)
    if (other.gameObject().CompareTag(kind.tag)) LoseProgress();
}

void CrateScript::Fun(gw::GameObject& obj) {
  // The forks go down and keep going until the player moves slider 7 again.
  SliderHandler::Slider7Val = -1;
  ClearDelivered(obj);
  if (CrateManager* counter = site_refs::SharedInstance<CrateManager>(*this, "crate counter")) counter->ShowText();
  gw::Destroy(&gameObject());
}
