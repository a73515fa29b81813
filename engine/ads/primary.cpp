// The primary network: initialisation, ad requests and rewarded ad objects whose events come on
// the network's SDK thread, never after the object is gone.
#include <atomic>
#include <mutex>

#include "engine/ads/ads_internal.h"
#include "engine/core/core.h"

namespace gw::ads {

using detail::Network;
using detail::RunLater;
using detail::VideoEnd;

namespace {
std::atomic<bool> started{false};
std::atomic<bool> pauseOnBackground{false};
}  // namespace

// What the SDK thread shares with the ad object: the object while it lives, under a lock that
// its destructor takes too, so an event either runs before the destructor returns or never.
struct RewardedAd::State {
  std::recursive_mutex mutex;
  RewardedAd* ad = nullptr;
  std::string unitId;
  std::atomic<bool> loaded{false};
  uint64_t loads = 0;  // a newer load makes an older one's answer stale

  // Calls one of the ad's events on this (SDK) thread, if the ad still lives.
  template <class Event, class... A>
  void Call(Event RewardedAd::*event, A&&... args) {
    std::lock_guard lock(mutex);
    if (ad && ad->*event) (ad->*event)(std::forward<A>(args)...);
  }
};

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string id) {
  request_.testDevices.push_back(std::move(id));
  return *this;
}

AdRequest AdRequestBuilder::Build() const { return request_; }

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground = pause; }
void MobileAds::Initialize(std::string appId) {
  LogLine("primary ads: initialised for app " + appId);
  started = true;
}
bool MobileAds::initialized() { return started; }

RewardedAd::RewardedAd(std::string adUnitId) : state_(std::make_shared<State>()) {
  state_->ad = this;
  state_->unitId = std::move(adUnitId);
}

RewardedAd::~RewardedAd() {
  std::lock_guard lock(state_->mutex);
  state_->ad = nullptr;
}

void RewardedAd::LoadAd(const AdRequest& request) {
  std::string devices;
  for (const std::string& d : request.testDevices) devices += (devices.empty() ? "" : ", ") + d;
  LogLine("primary ads: rewarded ad request for unit " + state_->unitId + ", test device " +
          (devices.empty() ? "none" : devices));
  const bool fills = CurrentSettings().primaryFills;
  uint64_t load = 0;
  {
    std::lock_guard lock(state_->mutex);
    load = ++state_->loads;
    state_->loaded = false;
  }
  RunLater(Network::Primary, CurrentSettings().loadDelay, [state = state_, load, fills] {
    std::lock_guard lock(state->mutex);
    if (load != state->loads) return;
    state->loaded = fills;
    if (fills)
      state->Call(&RewardedAd::OnAdLoaded);
    else
      state->Call(&RewardedAd::OnAdFailedToLoad, std::string("No fill"));
  });
}

bool RewardedAd::IsLoaded() const { return state_->loaded; }

void RewardedAd::Show() {
  auto state = state_;
  const auto failed = [state](const char* why) {
    RunLater(Network::Primary, 0, [state, why] { state->Call(&RewardedAd::OnAdFailedToShow, std::string(why)); });
  };
  if (!state->loaded.exchange(false)) return failed("Ad not ready");
  const bool playing = detail::PlayVideo([state](VideoEnd how) {
    RunLater(Network::Primary, 0, [state, how] {
      if (how == VideoEnd::Finished) state->Call(&RewardedAd::OnUserEarnedReward, Reward{"Reward", 1});
      state->Call(&RewardedAd::OnAdClosed);
    });
  });
  if (!playing) return failed("The video failed to play");
  RunLater(Network::Primary, 0, [state] { state->Call(&RewardedAd::OnAdOpening); });
}

namespace detail {
void ForgetPrimary() {
  started = false;
  pauseOnBackground = false;
}
}  // namespace detail

}  // namespace gw::ads
