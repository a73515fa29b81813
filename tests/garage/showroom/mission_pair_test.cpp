// The mission's vehicle pair: the companion kinds, the hand-over from the level list with its
// arrows, the pair arrows themselves and a first kind the catalogue does not know.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "shell/level_selection_script1.h"
#include "tests/garage/showroom/showroom_test_util.h"

using showroom_test::Kind;
using showroom_test::ShowroomTest;

TEST_F(ShowroomTest, HandOverShowsTheMissionsPairAndTheArrowsThatFit) {
  struct Case {
    std::vector<Kind> kinds;
    int first, companion;
    bool pairArrows;
  };
  const Case cases[] = {
      {{Kind::Truck, Kind::Crane}, 0, 1, true},
      {{Kind::RoadRoller}, 6, 7, false},
      {{Kind::Crane}, 1, 1, false},
      {{Kind::DumpTruck, Kind::RoadRoller}, 4, 4, true},  // the level's own second kind is not consulted
      {{Kind::NewTruck}, 9, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("first kind " + std::to_string(c.first));
    NewRun();
    levels = {c.kinds};
    LoadGarage();
    ui.at("LevelLeftRightButtons")->SetActive(!c.pairArrows);
    ui.at("left")->SetActive(true);
    ui.at("right")->SetActive(true);

    ASSERT_TRUE(LevelSelectionScript1::garageHandOver);
    VehicleSelectionScript::HandOverFromLevelList(1);
    EXPECT_EQ(ProController::PreviousNum, c.first);
    EXPECT_EQ(ProController::nextNum, c.companion);
    EXPECT_EQ(ModelsShown(), std::vector<int>{c.first});
    EXPECT_EQ(garage().currentCar, c.first);
    EXPECT_EQ(Shown("LevelLeftRightButtons"), c.pairArrows);
    EXPECT_FALSE(Shown("left"));
    EXPECT_FALSE(Shown("right"));
    EXPECT_TRUE(gw::LogContains("Left Press : " + std::to_string(c.first)));

    garage().RightPress();
    EXPECT_EQ(ModelsShown(), std::vector<int>{c.companion});
    EXPECT_EQ(garage().currentCar, c.companion);
    EXPECT_EQ(VehicleSelectionScript::currentVehicle, c.companion);
    EXPECT_TRUE(gw::LogContains("Right Press : " + std::to_string(c.companion)));
  }
}

TEST_F(ShowroomTest, FirstKindOutsideTheCatalogueKeepsThePreviousPair) {
  levels = {{Kind::RoadRoller}, {static_cast<Kind>(12)}, {static_cast<Kind>(-1)}, {}};
  LoadGarage();
  ProController& kinds = *ProController::Instance;
  kinds.GetVehiclesNum(1);
  for (int level : {2, 3, 4, 21, 0}) {
    SCOPED_TRACE("level " + std::to_string(level));
    kinds.GetVehiclesNum(level);
    EXPECT_EQ(ProController::PreviousNum, 6);
    EXPECT_EQ(ProController::nextNum, 7);
  }
}

// The choice on either kind of a pair is stored like any other; the mission still starts when
// the kind is not owned.
TEST_F(ShowroomTest, ChoosingTheCompanionStartsTheMissionTwoSecondsLater) {
  LevelSelectionScript1::currentLevelName = "GamePlay";
  LoadGarage();
  VehicleSelectionScript::HandOverFromLevelList(1);  // truck and crane
  garage().RightPress();
  garage().SelectButtonClicked();
  EXPECT_EQ(gw::PlayerPrefs::GetInt("SelectedVehicle"), 1);
  Seconds(1.9);
  EXPECT_TRUE(LoadsAfterGarage().empty());
  Seconds(0.2);
  EXPECT_EQ(LoadsAfterGarage(), std::vector<std::string>{"GamePlay"});
}

// Only the first controller of the run serves; the class-wide pair survives the scene switch.
TEST_F(ShowroomTest, TheFirstControllerPersistsAndKeepsServing) {
  LoadGarage();
  ProController* first = ProController::Instance.get();
  first->GetVehiclesNum(1);
  levels = {{Kind::Digger}};
  LoadGarage();
  EXPECT_EQ(ProController::Instance.get(), first);
  EXPECT_EQ(ProController::PreviousNum, 0);
  ProController::Instance->CheckProStatus(7);
  Seconds(2.1);
  EXPECT_EQ(scenes().loads.back(), "GamePlay");
  EXPECT_EQ(ProController::Instance.get(), first);
}
