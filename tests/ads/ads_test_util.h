// The ads tests' fixture: a fresh app run with the ads system in the frame and chosen settings,
// frames of 1/60 s, and a record of the events the SDK threads call.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/core.h"

namespace ads_test {

// Quick networks for tests: loads and readiness in 1 s, 3 s videos watched to the end.
inline gw::ads::Settings TestSettings() {
  gw::ads::Settings s;
  s.loadDelay = 1;
  s.videoLength = 3;
  s.viewer = gw::ads::Viewer::Finish;
  s.testDeviceId = "000000000000001";
  return s;
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gw::ads::Install();
    gw::App::Reset();
    gw::SetLogEcho(false);
    gw::ads::Configure(settings);
  }
  void TearDown() override {
    gw::App::Reset();
    gw::ads::Configure({});
    gw::SetLogEcho(true);
  }
  void Apply() { gw::ads::Configure(settings); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) gw::App::Frame(1.0f / 60);
  }
  gw::ads::Settings settings = TestSettings();
};

// Events as the SDK threads report them: names in order and whether any came on the main thread.
class EventLog {
 public:
  void Add(std::string name) {
    std::lock_guard lock(mutex_);
    names_.push_back(std::move(name));
    if (std::this_thread::get_id() == main_) onMain_ = true;
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  bool anyOnMainThread() {
    std::lock_guard lock(mutex_);
    return onMain_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> names_;
  std::thread::id main_ = std::this_thread::get_id();
  bool onMain_ = false;
};

}  // namespace ads_test
