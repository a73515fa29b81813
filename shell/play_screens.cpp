// The shared screen steps of the play scenes: paying for more time, the no-cash notice and the
// loading cover before a scene change.
#include "shell/play_screens.h"

#include "engine/prefs/prefs.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

namespace play_screens {
namespace {

gw::Routine ShowForSeconds(gw::Ref<gw::GameObject> object, float seconds) {
  SetShown(object, true);
  co_await gw::WaitForSeconds{seconds};
  SetShown(object, false);
}

}  // namespace

bool PayForExtension(gw::Component& owner, const gw::Ref<gw::GameObject>& noCash) {
  const int cash = gw::PlayerPrefs::GetInt(pref_keys::kCash);
  if (cash < kExtensionPrice) {
    owner.StartCoroutine(ShowForSeconds(noCash, kNoCashSeconds));
    return false;
  }
  gw::PlayerPrefs::SetInt(pref_keys::kCash, SaturatingAdd(cash, -kExtensionPrice));
  return true;
}

gw::Routine CoverThenLoad(gw::Ref<gw::GameObject> cover, std::string scene) {
  SetShown(cover, true);
  co_await gw::WaitForSeconds{kLoadingCoverSeconds};
  gw::SceneManager::LoadScene(scene);
}

}  // namespace play_screens
