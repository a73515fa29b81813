// The garage screen on a code-built scene: opening, the bars, browsing and its arrows, buying
// with cash, the free and pro choices and the delayed scene switch.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "shell/level_selection_script1.h"
#include "tests/garage/showroom/showroom_test_util.h"

using gw::PlayerPrefs;
using showroom_test::ShowroomTest;

// Works the garage screen through its button handlers and checks the stored prefs, the visible
// objects and the scene loads that follow. Prefs, prices and the chosen mode are set before
// LoadGarage, because opening the screen reads them. The arrows move currentCar and repaint that
// entry's price and buttons. Buying goes through a dialog picked by the cash at hand and only then
// pays, while choosing stores the selection, shows the loading cover and switches scene after a
// delay.
TEST_F(ShowroomTest, OpeningWritesTheDefaultChoiceAndShowsEntryZero) {
  PlayerPrefs::SetInt("Cash", 1234);
  // A time scale of 0, as a pause leaves it, must be put back to 1 by opening the screen.
  gw::Time::timeScale = 0;
  LoadGarage();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ProVehicle"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("FreeVehicle"));
  // The text written on opening has a leading blank, unlike the one written after a purchase or a
  // reward.
  EXPECT_EQ(TextOf("cashText"), " 1234");
  EXPECT_EQ(gw::Time::timeScale, 1);
  EXPECT_EQ(ModelsShown(), std::vector<int>{0});
  EXPECT_EQ(garage().currentCar, 0);
}

TEST_F(ShowroomTest, FreshInstallOffersEveryEntryForItsPrice) {
  LoadGarage();
  garage().ShowFirstVehicle();
  // Each pass checks entry n before moving on; the tenth press wraps back to entry 0.
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("entry " + std::to_string(n));
    EXPECT_EQ(ModelsShown(), std::vector<int>{n});
    EXPECT_EQ(TextOf("VehiclePriceText"), std::to_string(prices[size_t(n)]));
    EXPECT_TRUE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("SelectButton"));
    EXPECT_EQ(VehicleSelectionScript::currentVehicle, n);
    garage().RightClicked();
  }
}

TEST_F(ShowroomTest, BarsShowTheFreeFiguresAndTheProLeadClampedToFull) {
  LoadGarage();
  // The figures are speed, handling, brake and power in percent. The row is replaced after
  // loading, so VehicleStatus has to be called to repaint the bars from it.
  garage().VS_free[4] = {"Dumper", 55, 90, 85, 70};
  garage().VehicleStatus(4);
  EXPECT_FLOAT_EQ(FillOf("SpeedBar"), 0.55f);
  EXPECT_FLOAT_EQ(FillOf("HandlingBar"), 0.90f);
  EXPECT_FLOAT_EQ(FillOf("SpeedBarPro"), 0.85f);    // + 30
  EXPECT_FLOAT_EQ(FillOf("HandlingBarPro"), 1.0f);  // 120 shows full
  EXPECT_FLOAT_EQ(FillOf("BrakeBarPro"), 1.0f);     // + 20 = 105
  EXPECT_FLOAT_EQ(FillOf("PowerBarPro"), 0.90f);    // + 20
}

TEST_F(ShowroomTest, ArrowsVanishAtTheEndsAndBrowsingWraps) {
  LoadGarage();
  garage().ShowFirstVehicle();
  EXPECT_FALSE(Shown("left"));
  EXPECT_TRUE(Shown("right"));

  // The handler doesn't depend on the arrow being visible, so it wraps from 0 to 9.
  garage().LeftClicked();  // pressed at entry 0 anyway
  EXPECT_EQ(garage().currentCar, 9);
  EXPECT_EQ(ModelsShown(), std::vector<int>{9});
  EXPECT_TRUE(Shown("left"));
  EXPECT_FALSE(Shown("right"));

  garage().RightClicked();
  EXPECT_EQ(garage().currentCar, 0);
  EXPECT_FALSE(Shown("left"));
  garage().RightClicked();
  EXPECT_TRUE(Shown("left"));
  EXPECT_TRUE(Shown("right"));
}

// An ownership value other than 0 and 1 keeps the buttons and price of the entry shown before.
TEST_F(ShowroomTest, UnknownOwnershipValueLeavesTheButtonsAsTheyWere) {
  struct Case {
    int ownedBefore;  // ownership of entry 0
    bool buyShown;
    std::string price;
  };
  // Entry 1 has ownership 2, which fits neither case, so its own price of 4000 must not appear:
  // the screen keeps "2000" with the buy button, or an empty price with the select button.
  for (const Case& c : {Case{0, true, "2000"}, Case{1, false, ""}}) {
    SCOPED_TRACE("entry 0 owned " + std::to_string(c.ownedBefore));
    NewRun();
    PlayerPrefs::SetInt("Vehicle0Status", c.ownedBefore);
    PlayerPrefs::SetInt("Vehicle1Status", 2);
    LoadGarage();
    garage().RightClicked();
    EXPECT_EQ(Shown("BuyButton"), c.buyShown);
    EXPECT_EQ(Shown("SelectButton"), !c.buyShown);
    EXPECT_EQ(TextOf("VehiclePriceText"), c.price);
  }
}

TEST_F(ShowroomTest, CashEqualToThePriceBuysAndLeavesNothing) {
  PlayerPrefs::SetInt("Cash", 4000);
  LoadGarage();
  garage().RightClicked();  // entry 1, 4000
  // 4000 against a price of 4000 counts as enough and opens the confirmation; nothing is paid
  // before Yes.
  garage().BuyButtonClicked();
  EXPECT_TRUE(Shown("BuyDialog"));
  EXPECT_FALSE(Shown("NotEnoughCashDialog"));

  garage().YesButtonClickedBuyDialog();
  EXPECT_FALSE(Shown("BuyDialog"));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle1Status"), 1);
  EXPECT_EQ(TextOf("cashText"), "0");  // no leading blank after a purchase
  EXPECT_EQ(TextOf("VehiclePriceText"), "");
  EXPECT_TRUE(Shown("SelectButton"));
  EXPECT_FALSE(Shown("BuyButton"));
  // Buying is not choosing.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ProVehicle"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Vehicle2Pro"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(ShowroomTest, DialogsCloseBackToTheBuyButton) {
  // One less than entry 0's price of 2000, the largest amount that is still refused.
  PlayerPrefs::SetInt("Cash", 1999);
  LoadGarage();
  garage().BuyButtonClicked();
  EXPECT_TRUE(Shown("NotEnoughCashDialog"));
  EXPECT_FALSE(Shown("BuyDialog"));
  garage().OkButtonNotEnoughCash();
  EXPECT_FALSE(Shown("NotEnoughCashDialog"));
  EXPECT_TRUE(Shown("BuyButton"));

  // Cash is changed while the screen is open, so the buy button must read the stored value at each
  // press.
  PlayerPrefs::SetInt("Cash", 2000);
  garage().BuyButtonClicked();
  garage().NoButtonClickedBuyDialog();
  EXPECT_FALSE(Shown("BuyDialog"));
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2000);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle0Status"), 0);
}

TEST_F(ShowroomTest, FreeChoiceLeavesWithoutOwnership) {
  LoadGarage();
  garage().RightClicked();
  garage().RightClicked();  // entry 2, not owned
  garage().SelectButtonClicked();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedVehicle"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("FreeVehicle"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PremiumVehicle"), 0);
  // A missing key also reads as 0, so HasKey is needed to prove that the flag was really written.
  // Pro flags count from 1, which gives entry 2 the key Vehicle3Pro.
  EXPECT_TRUE(PlayerPrefs::HasKey("Vehicle3Pro"));
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle3Pro"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle2Status"), 0);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(Shown("Garage_UI"));
  EXPECT_FALSE(Shown("SelectionVehicles"));
}

// The pro choice of an entry not owned opens the dialog the cash allows, stays, and still marks
// the entry's pro flag.
TEST_F(ShowroomTest, ProChoiceOfAnEntryNotOwnedOpensTheBuyStep) {
  struct Case {
    int cash;
    const char* dialog;
  };
  // 6000 is exactly the price of entry 2 and 5999 falls one short, so the two rows reach different
  // dialogs.
  for (const Case& c : {Case{6000, "BuyDialog"}, Case{5999, "NotEnoughCashDialog"}}) {
    SCOPED_TRACE(c.dialog);
    NewRun();
    PlayerPrefs::SetInt("Cash", c.cash);
    LoadGarage();
    garage().RightClicked();
    garage().RightClicked();  // entry 2, 6000
    garage().SelectProVehicle();
    EXPECT_TRUE(Shown(c.dialog));
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle3Pro"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("PremiumVehicle"));
    // This 1 is the default written on opening; a completed pro choice would have stored 2.
    EXPECT_EQ(PlayerPrefs::GetInt("ProVehicle"), 1);
    // Six seconds outlast the longer of the two leaving delays, so a scene switch started by
    // mistake would be seen.
    Seconds(6);
    EXPECT_TRUE(LoadsAfterGarage().empty());
    EXPECT_FALSE(Shown("Loading"));
  }
}

TEST_F(ShowroomTest, ProChoiceOfAnOwnedEntryLeaves) {
  // Ownership keys count from 0 while pro flags count from 1, so entry 3 uses Vehicle3Status here
  // and Vehicle4Pro below.
  PlayerPrefs::SetInt("Vehicle3Status", 1);
  LoadGarage();
  for (int i = 0; i < 3; ++i) garage().RightClicked();  // entry 3
  garage().SelectProVehicle();
  EXPECT_EQ(PlayerPrefs::GetInt("ProVehicle"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("PremiumVehicle"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FreeVehicle"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Vehicle4Pro"), 1);
  EXPECT_TRUE(Shown("Loading"));
}

// Free roam waits 5 s and loads the scene the level list named; a mission (or no mode chosen
// yet) starts through ProController 2 s later.
TEST_F(ShowroomTest, LeavingLoadsTheChosenSceneAfterItsDelay) {
  struct Case {
    std::string mode;
    // The waits add up: nothing may load after `before`, and the scene must have loaded once
    // `after` has passed too, for example at 4.9 + 0.2 = 5.1 s for free roam.
    double before, after;
    std::string scene;
  };
  for (const Case& c : {Case{"FreeMode", 4.9, 0.2, "FreeMode"}, Case{"GamePlay", 1.9, 0.2, "GamePlay"},
                        Case{"", 1.9, 0.2, "GamePlay"}}) {
    SCOPED_TRACE("mode \"" + c.mode + "\"");
    NewRun();
    // The mode is static and outlives a scene, so each case sets it, including the empty one that
    // falls back to the mission.
    LevelSelectionScript1::currentLevelName = c.mode;
    LoadGarage();
    garage().SelectButtonClicked();  // entry 0, not owned
    Seconds(c.before);
    EXPECT_TRUE(LoadsAfterGarage().empty());
    Seconds(c.after);
    EXPECT_EQ(LoadsAfterGarage(), std::vector<std::string>{c.scene});
  }
}

TEST_F(ShowroomTest, BackReloadsTheLevelList) {
  LoadGarage();
  garage().BackButtonClicked();
  // Going back has no delay, so one frame is enough for the load to be recorded.
  Frames(1);
  EXPECT_EQ(LoadsAfterGarage(), std::vector<std::string>{"LevelSelection"});
}

TEST_F(ShowroomTest, VideoRewardAddsCashWithoutTheLeadingBlank) {
  PlayerPrefs::SetInt("Cash", 700);
  LoadGarage();
  garage().AddCashOnRewardedVideo();
  // The reward is 500 on top of the stored 700.
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 1200);
  EXPECT_EQ(TextOf("cashText"), "1200");
}

// Content that lists fewer entries than totalVehicles shows only what it covers.
TEST_F(ShowroomTest, ShortCatalogueTablesAreReportedAndCut) {
  // Only four prices remain for ten vehicles, so the count is cut to 4 and stepping left from
  // entry 0 wraps to entry 3 instead of 9.
  prices.resize(4);
  LoadGarage();
  EXPECT_TRUE(gw::LogContains("totalVehicles 10 needs that many"));
  EXPECT_EQ(garage().totalVehicles, 4);
  garage().LeftClicked();
  EXPECT_EQ(garage().currentCar, 3);
  EXPECT_EQ(TextOf("VehiclePriceText"), "8000");
}
