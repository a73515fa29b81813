// Coins collected by the vehicle, and the crate and vehicle counters with their notices, the
// parking position they open and the mission they complete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "mission_test_util.h"

namespace mission_test {
namespace {

using gw::PlayerPrefs;

// --- coins -----------------------------------------------------------------------------------------

class MissionCoins : public MissionTest {
 protected:
  CoinManagerScript* counter = nullptr;
  CoinScript* collector = nullptr;

  // The counter reads the stored cash when the scene starts, so a test that needs a balance must
  // set "Cash" before calling this.
  void LoadCoins() {
    Load("GamePlay", [&](gw::Scene& scene) {
      counter = AddStaged<CoinManagerScript>(scene, "CoinManager");
      RefFiller filler(scene, &counter->transform());
      counter->Describe(filler);
      // The clip is generated, so no sound file is needed. The name given here is the one
      // WasPlayed("coin") looks for.
      counter->coinSound.Set(gw::AudioClip::Synthesize("coin", gw::Synth::Coin, 0.3f), "coin");
      // The collector has no collider of its own here. The tests call OnTriggerEnter directly
      // instead of moving bodies through the physics.
      collector = AddStaged<CoinScript>(scene, "Truck");
    });
  }
  // A coin with its pick-up effect as first child, hidden.
  static gw::GameObject* MakeCoin() {
    gw::GameObject* coin = gw::GameObject::Create("Coin");
    coin->tag = "coin";
    coin->AddComponent<gw::MeshRenderer>();
    coin->AddComponent<gw::BoxCollider>()->isTrigger = true;
    gw::GameObject::Create("Sparkle", &coin->transform())->SetActive(false);
    return coin;
  }
};

TEST_F(MissionCoins, CounterShowsTheStoredCashAtStart) {
  PlayerPrefs::SetInt("Cash", 77);
  LoadCoins();
  EXPECT_EQ(CoinManagerScript::instance.get(), counter);
  EXPECT_EQ(counter->coinText->text, "77");
}

TEST_F(MissionCoins, CollectingACoinStoresItAtOnceAndRemovesTheCoinASecondLater) {
  PlayerPrefs::SetInt("Cash", 2500);
  LoadCoins();
  gw::GameObject* coin = MakeCoin();
  // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
  // the raw pointer can no longer be used.
  gw::Ref<gw::GameObject> alive = coin;
  collector->OnTriggerEnter(*coin->GetComponent<gw::BoxCollider>());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2501);
  EXPECT_EQ(CoinManagerScript::cointCount, 2501);
  EXPECT_EQ(counter->coinText->text, "2501");
  // The coin object stays for a second because its effect is a child and would vanish with it.
  // Meanwhile the mesh is hidden, and the disabled collider keeps the coin from being collected
  // twice.
  EXPECT_TRUE(coin->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(coin->GetComponent<gw::MeshRenderer>()->enabled());
  EXPECT_FALSE(coin->GetComponent<gw::BoxCollider>()->enabled());
  EXPECT_TRUE(gw::Audio::WasPlayed("coin"));
  // 0.9 s and then 1.1 s in total bracket the one-second delay.
  Seconds(0.9);
  EXPECT_TRUE(alive);
  Seconds(0.2);
  EXPECT_FALSE(alive);
}

TEST_F(MissionCoins, CashEarnedMeanwhileIsKept) {
  LoadCoins();
  counter->AddCoins(1);
  // The stored cash goes 1, 2501, 2502. A counter that added to its own remembered 1 would store 2
  // and wipe out the reward.
  PlayerPrefs::SetInt("Cash", PlayerPrefs::GetInt("Cash") + 2500);  // a mission reward
  counter->AddCoins(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2502);
}

TEST_F(MissionCoins, OtherTagsAreNotCollected) {
  LoadCoins();
  // Complete in every other way, so the tag alone decides.
  gw::GameObject* rock = MakeCoin();
  rock->tag = "Coin";  // tags are case-sensitive
  collector->OnTriggerEnter(*rock->GetComponent<gw::BoxCollider>());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_TRUE(rock->GetComponent<gw::BoxCollider>()->enabled());
}

// --- crate and vehicle counters -------------------------------------------------------------------

class MissionCounters : public ControllerTest {
 protected:
  // Loads a mission with a counter of type T and one hidden parking position, and starts the
  // countdown. The scene owns the returned counter.
  template <class T>
  T* LoadWith() {
    T* counter = nullptr;
    // Runs inside LoadMission below, which is what fills the local counter before it is returned.
    alsoStage = [&](gw::Scene& scene) {
      counter = AddStaged<T>(scene, "Counter");
      RefFiller filler(scene, &counter->transform());
      counter->Describe(filler);
      gw::GameObject* next = gw::SceneManager::CreateStaged(scene, "NextPosition", nullptr);
      next->SetActive(false);
      counter->ParkingPositions.push_back(next);
    };
    LoadMission();
    // The scene starts with the time scale at 0, and a notice counts game time, so without this it
    // would never clear.
    StartCountdown();
    return counter;
  }
  static std::string Notice(const DeliveryCounter& c) { return c.objText->text; }
};

TEST_F(MissionCounters, CrateCounterTable) {
  auto* crates = LoadWith<CrateManager>();
  EXPECT_EQ(CrateManager::instance.get(), crates);
  crates->objText->text = "Deliver the crates";  // what the label showed before: not restored
  crates->ShowText();
  EXPECT_EQ(Notice(*crates), "Load another Object");
  EXPECT_TRUE(crates->ParkingPositions[0]->activeSelf());
  EXPECT_FALSE(controller().hasEnded());
  // A notice stays for 2 s, and the small margin steps past its end.
  Seconds(2.05);
  EXPECT_EQ(Notice(*crates), "");
  // Emptied before each report, so that "Completed..." can only come from the call that follows.
  gw::ClearLog();
  // The second crate completes the mission and shows no notice. From here on every crate reports
  // completion, but the 2500 is paid once.
  crates->ShowText();
  EXPECT_TRUE(gw::LogContains("Completed..."));
  EXPECT_TRUE(controller().hasEnded());
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
  gw::ClearLog();
  crates->ShowText();  // a third zone's crate completes it again: the controller ignores it
  EXPECT_TRUE(gw::LogContains("Completed..."));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
  EXPECT_EQ(crates->materialCount, 3);
}

TEST_F(MissionCounters, VehicleCounterCompletesOnlyAtTheSecond) {
  auto* bays = LoadWith<VehicleManagerScript>();
  EXPECT_EQ(VehicleManagerScript::instance.get(), bays);
  // One row per report, giving the notice and whether the mission has ended. Only the second
  // report completes, and the third and fourth show the notice again, unlike the crate counter.
  const std::pair<const char*, bool> steps[] = {
      {"Load another Vehicle", false}, {"", true}, {"Load another Vehicle", true}, {"Load another Vehicle", true}};
  for (auto [notice, ended] : steps) {
    // Traces the number of the report about to be made, since ShowText raises the count.
    SCOPED_TRACE(bays->materialCount + 1);
    gw::ClearLog();
    bays->ShowText();
    EXPECT_EQ(Notice(*bays), notice);
    // The report that completes is the one without a notice, so the empty text marks where the log
    // line is expected.
    EXPECT_EQ(gw::LogContains("Completed..."), std::string(notice).empty());
    EXPECT_EQ(controller().hasEnded(), ended);
    EXPECT_TRUE(bays->ParkingPositions[0]->activeSelf());
    // Lets the notice clear, so the empty text expected at the second step starts from an empty
    // label.
    Seconds(2.05);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2500);
}

TEST_F(MissionCounters, SecondNoticeIsClearedWithTheFirstNoticesTime) {
  auto* bays = LoadWith<VehicleManagerScript>();
  bays->ShowText();
  Seconds(1);
  bays->materialCount = 2;  // the next report shows the notice again without completing
  bays->ShowText();
  // Now 2.05 s after the first notice but only 1.05 s after the second. The first routine blanks
  // the label without checking whose text it holds.
  Seconds(1.05);
  EXPECT_EQ(Notice(*bays), "");  // the first routine ended 2 s after its own start
}

TEST_F(MissionCounters, NoticesPauseWithTheGame) {
  auto* crates = LoadWith<CrateManager>();
  crates->ShowText();
  controller().pausebuttonclicked();
  // Far longer than the notice's 2 s, yet it stays because the pause sets the time scale to 0.
  Seconds(5);
  EXPECT_EQ(Notice(*crates), "Load another Object");
  controller().ResumeGame();
  // No game time passed before the pause, so the full 2 s are still to run.
  Seconds(2.05);
  EXPECT_EQ(Notice(*crates), "");
}

}  // namespace
}  // namespace mission_test
