// The fallback network: initialisation, its one rewarded placement's readiness after the load
// delay, and showing it with the result reported on the network's SDK thread.
#include <utility>

#include "engine/ads/ads_internal.h"
#include "engine/core/core.h"

namespace gw::ads {
namespace {

constexpr std::string_view kRewardedPlacement = "rewardedVideo";

bool started = false;
double readyAt = 0;  // on the networks' clock

void Report(ShowOptions options, ShowResult result) {
  detail::RunLater(detail::Network::Fallback, 0, [callback = std::move(options.resultCallback), result] {
    if (callback) callback(result);
  });
}

}  // namespace

void Advertisement::Initialize(std::string gameId, bool testMode) {
  if (started) return;
  LogLine("fallback ads: initialised for game " + gameId + (testMode ? " in test mode" : ""));
  started = true;
  readyAt = detail::Now() + CurrentSettings().loadDelay;
}

bool Advertisement::initialized() { return started; }

bool Advertisement::IsReady(std::string_view placementId) {
  return started && placementId == kRewardedPlacement && CurrentSettings().fallbackReady &&
         detail::Now() + 1e-6 >= readyAt;
}

void Advertisement::Show(std::string_view placementId, ShowOptions options) {
  if (!IsReady(placementId)) return Report(std::move(options), ShowResult::Failed);
  auto shared = std::make_shared<ShowOptions>(std::move(options));
  const bool playing = detail::PlayVideo([shared](detail::VideoEnd how) {
    Report(std::move(*shared), how == detail::VideoEnd::Finished ? ShowResult::Finished : ShowResult::Skipped);
  });
  if (!playing) Report(std::move(*shared), ShowResult::Failed);
}

namespace detail {
void ForgetFallback() {
  started = false;
  readyAt = 0;
}
}  // namespace detail

}  // namespace gw::ads
