// Rewards reported by four SDK threads at once while the main thread runs frames: each reaches the
// dispatcher exactly once and on the main thread, through the primary ad's own event handler.
#include <atomic>
#include <thread>

#include "tests/services/services_test_util.h"

namespace services_test {
namespace {

constexpr int kThreads = 4;
constexpr int kRewardsPerThread = 2500;

using RewardHandOff = ServicesTest;

TEST_F(RewardHandOff, EveryRewardIsPaidOnceOnTheMainThread) {
  StartServices();
  ASSERT_TRUE(AdMob_Zel::rewardedAd && AdMob_Zel::rewardedAd->OnUserEarnedReward);
  const std::thread::id mainThread = std::this_thread::get_id();
  int paidCount = 0;  // main thread only: a count on another thread is a race TSan reports
  int paidElsewhere = 0;
  Data_Zel::payReward = [&](int) {
    ++paidCount;
    if (std::this_thread::get_id() != mainThread) ++paidElsewhere;
  };
  Data_Zel::AdType = 2;
  const auto& onReward = AdMob_Zel::rewardedAd->OnUserEarnedReward;
  std::atomic<int> done{0};
  std::vector<std::thread> sdk;
  for (int t = 0; t < kThreads; ++t)
    sdk.emplace_back([&] {
      for (int i = 0; i < kRewardsPerThread; ++i) onReward(gw::ads::Reward{"Reward", 1});
      ++done;
    });
  while (done < kThreads) gw::App::Frame(1.0f / 60);
  for (auto& t : sdk) t.join();
  Frames(1);  // what the last reports posted
  EXPECT_EQ(paidCount, kThreads * kRewardsPerThread);
  EXPECT_EQ(paidElsewhere, 0);
  Frames(2);
  EXPECT_EQ(paidCount, kThreads * kRewardsPerThread);  // nothing left over
}

}  // namespace
}  // namespace services_test
