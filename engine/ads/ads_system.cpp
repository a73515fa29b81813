// The ads system in the app's frame: at the end of each frame it moves the networks' clock on by
// the frame's unscaled time and waits for the callbacks that fell due; App::Reset forgets all.
#include "engine/ads/ads_internal.h"
#include "engine/core/core.h"

namespace gw::ads {
namespace {

class AdsSystem final : public System {
 public:
  void EndOfFrame() override { detail::AdvanceClock(Time::unscaledDeltaTime); }
  void Reset() override {
    detail::CancelAll();
    detail::ForgetVideo();
    detail::ForgetPrimary();
    detail::ForgetFallback();
  }
};

}  // namespace

void Install() {
  static AdsSystem system;
  App::AddSystem(&system);
}

}  // namespace gw::ads
