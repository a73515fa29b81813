// Coin pick-up on trigger contact, the coin's removal routine, and the coin counter that
// writes the cash at once.
#include "mission/coins.h"

#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "shell/pref_keys.h"
#include "shell/scene_refs.h"
#include "shell/stored_values.h"

namespace {

// The coin's pick-up effect is its first child; a coin without one is a content error.
void ShowPickUpEffect(gw::GameObject& coin) {
  // GetChild(0) below needs a child to exist, so a coin without one is logged and goes on without
  // an effect.
  if (coin.transform().childCount() == 0) {
    gw::LogError(coin.Path() + ": a \"coin\" needs a first child (its pick-up effect)");
    return;
  }
  coin.transform().GetChild(0)->gameObject().SetActive(true);
}

}  // namespace

// --- CoinScript ----------------------------------------------------------------------------------

void CoinScript::OnTriggerEnter(gw::Collider& other) {
  gw::GameObject& coin = other.gameObject();
  // Other things the vehicle touches are ignored; only the tag decides.
  if (!coin.CompareTag("coin")) return;
  ShowPickUpEffect(coin);
  if (CoinManagerScript* counter = CoinManagerScript::instance.get())
    counter->AddCoins(1);
  else
    gw::LogError(gameObject().Path() + " (CoinScript): the scene has no CoinManagerScript");
  // Runs on the collector, and without a counter too, so the coin still disappears when no cash is
  // added.
  StartCoroutine(ActiveCointAgain(&coin));
}

gw::Routine CoinScript::ActiveCointAgain(gw::Ref<gw::GameObject> coin) {
  if (gw::GameObject* go = coin.get()) {
    ShowPickUpEffect(*go);
    // Only the coin's own renderer is switched off; deactivating the whole object would hide the
    // effect, which is its child. Disabling the box keeps the coin from being collected again
    // during the wait.
    if (auto* renderer = go->GetComponent<gw::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* box = go->GetComponent<gw::BoxCollider>()) box->SetEnabled(false);
  }
  co_await gw::WaitForSeconds{kRemoveSeconds};
  // Looked up again because the coin may have been destroyed during the wait.
  if (gw::GameObject* go = coin.get()) gw::Destroy(go);
}

// --- CoinManagerScript ---------------------------------------------------------------------------

void CoinManagerScript::Describe(gw::Fields& f) {
  f("coinText", coinText);
  f("audioSource", audioSource);
  f("coinSound", coinSound);
}

void CoinManagerScript::Methods(gw::MethodTable<CoinManagerScript>& m) { m("AddCoins", &CoinManagerScript::AddCoins); }

void CoinManagerScript::Start() {
  instance = this;
  ReportUnsetRefs(*this);
  if (gw::Text* t = coinText.get()) t->text = std::to_string(gw::PlayerPrefs::GetInt(pref_keys::kCash));
}

void CoinManagerScript::AddCoins(int amount) {
  // Starts from the stored cash, not from cointCount, since other code such as wallet::AddCash
  // changes it too: 1200 stored plus 1 gives 1201.
  cointCount = SaturatingAdd(gw::PlayerPrefs::GetInt(pref_keys::kCash), amount);
  if (gw::Text* t = coinText.get()) t->text = std::to_string(cointCount);
  gw::PlayerPrefs::SetInt(pref_keys::kCash, cointCount);
  // Comes last and is optional: without an audio source the coin is still counted and stored.
  if (gw::AudioSource* source = audioSource.get()) source->PlayOneShot(coinSound.get(), 1);
}
