// Taking a parked vehicle: the trigger beside it offers it to the player only, and driving it
// swaps panels and cameras, releases its body a moment later and takes no cash.
#include <gtest/gtest.h>

#include "free_mode_test_util.h"
#include "shell/pref_keys.h"

namespace garage_test {
namespace {

using gw::PlayerPrefs;

// Stages a free-roam scene with one parked vehicle, a trigger that offers it and a visitor, then
// follows an offer until it becomes a drive. LoadSite has to run before the other helpers, because
// it fills the pointers and the `drive` map they read, and these refer to the scene loaded last.
// Enter and Leave retag the visitor and call the trigger's handlers directly, so the tests don't
// depend on a physics step. An accepted Enter leaves the vehicle, its panel and its price in
// FreeModeScript's static fields, and the drive calls work from that offer.
class DriveTest : public FreeModeTest {
 protected:
  std::map<std::string, gw::GameObject*> drive;  // FreeModeScript's references by field name
  SelectVehicle* offer = nullptr;
  gw::GameObject* vehicle = nullptr;
  gw::GameObject* vehiclePanel = nullptr;
  gw::GameObject* visitor = nullptr;  // stands in for whatever walks into the trigger

  void LoadSite(const std::string& vehicleName = "Digger") {
    LoadFreeMode([&](gw::Scene& scene) {
      auto* script = AddStaged<FreeModeScript>(scene, "FreeMode");
      RefFiller filler(scene, nullptr);
      script->Describe(filler);
      // This assignment replaces the whole map, so the "Offer." entries have to be added after it.
      drive = filler.made;
      drive.at("Cam1")->SetActive(true);
      drive.at("PlayerControls")->SetActive(true);
      drive.at("Player")->SetActive(true);
      drive.at("Cam2")->AddComponent<gw::VehicleCamera>();

      vehicle = gw::SceneManager::CreateStaged(scene, vehicleName, nullptr);
      // The body starts kinematic and the controller disabled, so both changes made by a drive can
      // be observed.
      vehicle->AddComponent<gw::Rigidbody>()->isKinematic = true;
      vehicle->AddComponent<gw::VehicleController>()->SetEnabled(false);
      // Creation order sets the child index: Beacon is child 0, the one a forklift lights, and
      // Body is child 1.
      gw::GameObject* beacon = gw::SceneManager::CreateStaged(scene, "Beacon", &vehicle->transform());
      beacon->SetActive(false);
      gw::SceneManager::CreateStaged(scene, "Body", &vehicle->transform())->SetActive(false);
      // `roam` is already filled here, because LoadFreeMode stages the controller before it runs
      // this callback.
      vehiclePanel = roam.at("DiggerControls");

      offer = AddStaged<SelectVehicle>(scene, "Offer");
      offer->Price = 500;
      offer->VehicleName = "LOADER";
      offer->Vehicle = vehicle;
      offer->VehicleControls = vehiclePanel;
      // The offer gets its own filler because it shares the field name "Dialouge" with
      // FreeModeScript; the "Offer." prefix keeps the two objects apart in `drive`.
      RefFiller offerFiller(scene, nullptr);
      offer->Describe(offerFiller);
      drive["Offer.Dialouge"] = offerFiller.made.at("Dialouge");
      drive["Offer.PriceText"] = offerFiller.made.at("PriceText");
      drive["Offer.VehicleNameText"] = offerFiller.made.at("VehicleNameText");
      offer->gameObject().AddComponent<gw::BoxCollider>()->isTrigger = true;

      visitor = gw::SceneManager::CreateStaged(scene, "Visitor", nullptr);
      visitor->AddComponent<gw::CapsuleCollider>();
    });
  }
  FreeModeScript& script() { return *gw::FindObjectOfType<FreeModeScript>(); }
  void Enter(const char* tag) {
    visitor->tag = tag;
    offer->OnTriggerEnter(*visitor->GetComponent<gw::Collider>());
  }
  void Leave(const char* tag) {
    visitor->tag = tag;
    offer->OnTriggerExit(*visitor->GetComponent<gw::Collider>());
  }
  bool DriveShown(const std::string& field) { return drive.at(field)->activeSelf(); }
  gw::VehicleController& controller() { return *vehicle->GetComponent<gw::VehicleController>(); }
  gw::Rigidbody& body() { return *vehicle->GetComponent<gw::Rigidbody>(); }
};

TEST_F(DriveTest, OnlyThePlayerIsOfferedTheVehicle) {
  LoadSite();
  // The near misses in case and trailing blank show that the tag must match "Player" exactly.
  for (const char* tag : {"Untagged", "player", "Player ", "Finish"}) {
    Enter(tag);
    EXPECT_FALSE(DriveShown("Offer.Dialouge")) << tag;
  }
  EXPECT_EQ(FreeModeScript::Vehicle.get(), nullptr);

  Enter("Player");
  EXPECT_TRUE(DriveShown("Offer.Dialouge"));
  EXPECT_EQ(drive.at("Offer.PriceText")->GetComponent<gw::Text>()->text, "-500");
  EXPECT_EQ(drive.at("Offer.VehicleNameText")->GetComponent<gw::Text>()->text, "LOADER");
  EXPECT_EQ(FreeModeScript::Vehicle.get(), vehicle);
  EXPECT_EQ(FreeModeScript::V_Controls.get(), vehiclePanel);
  EXPECT_EQ(FreeModeScript::VehiclePrice, 500);

  // Only the player's exit closes the dialog, so another object leaving the trigger must not
  // dismiss the offer.
  Leave("Untagged");
  EXPECT_TRUE(DriveShown("Offer.Dialouge"));
  Leave("Player");
  EXPECT_FALSE(DriveShown("Offer.Dialouge"));
  EXPECT_EQ(FreeModeScript::Vehicle.get(), vehicle);  // the offer outlives the dialog
}

TEST_F(DriveTest, DrivingSwitchesPanelsAndCamerasWithoutTakingCash) {
  // 800 is more than the price of 500, so a charge would be affordable and would show up as 300.
  PlayerPrefs::SetInt(pref_keys::kCash, 800);
  LoadSite();
  // A panel other than the vehicle's own is opened first, to prove that the drive closes it.
  roam.at("TruckControls")->SetActive(true);
  Enter("Player");
  GamePlayScriptFreeMode::GameStart = false;

  script().SelectVehicle();
  EXPECT_TRUE(controller().enabled());
  EXPECT_TRUE(body().isKinematic);
  EXPECT_FALSE(RoamShown("TruckControls"));
  EXPECT_TRUE(vehiclePanel->activeSelf());
  EXPECT_FALSE(DriveShown("PlayerControls"));
  EXPECT_TRUE(DriveShown("VehicleControls"));
  EXPECT_FALSE(DriveShown("Cam1"));
  EXPECT_TRUE(DriveShown("Cam2"));
  EXPECT_EQ(drive.at("Cam2")->GetComponent<gw::VehicleCamera>()->target.get(), &controller());
  EXPECT_TRUE(GamePlayScriptFreeMode::GameStart);
  EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kCash), 800);
  EXPECT_TRUE(DriveShown("Offer.Dialouge"));
  EXPECT_TRUE(DriveShown("Player"));
  EXPECT_FALSE(vehicle->transform().GetChild(0)->gameObject().activeSelf());  // not a forklift

  // The two waits bracket the release: the body is still held at 0.05 s and free by 0.15 s.
  Seconds(0.05);
  EXPECT_TRUE(body().isKinematic);
  Seconds(0.1);
  EXPECT_FALSE(body().isKinematic);
}

TEST_F(DriveTest, TheDriveAfterAVideoAlsoHidesTheDialogAndTheWalker) {
  LoadSite();
  Enter("Player");
  roamer().DriveVehicleOnVideo();
  // This is FreeModeScript's own dialog reference, not the trigger's "Offer.Dialouge".
  EXPECT_FALSE(DriveShown("Dialouge"));
  EXPECT_FALSE(DriveShown("Player"));
  EXPECT_TRUE(controller().enabled());
  EXPECT_TRUE(DriveShown("Cam2"));
  Seconds(0.2);
  EXPECT_FALSE(body().isKinematic);
}

TEST_F(DriveTest, OnlyAVehicleNamedForkliftLightsItsFirstChild) {
  struct Case {
    const char* name;
    bool lit;
  };
  for (const Case c :
       {Case{"Forklift", true}, Case{"forklift", false}, Case{" Forklift", false}, Case{"Forklift2", false}}) {
    NewRun();
    SCOPED_TRACE(c.name);
    LoadSite(c.name);
    Enter("Player");
    script().SelectVehicle();
    EXPECT_EQ(vehicle->transform().GetChild(0)->gameObject().activeSelf(), c.lit);
    EXPECT_FALSE(vehicle->transform().GetChild(1)->gameObject().activeSelf());
  }
}

TEST_F(DriveTest, DrivingWithNothingOfferedChangesNothing) {
  LoadSite();
  // No Enter came before, so the call must log and return before it touches a camera or panel.
  script().SelectVehicle();
  EXPECT_TRUE(gw::LogContains("no vehicle was offered"));
  EXPECT_TRUE(DriveShown("Cam1"));
  EXPECT_TRUE(DriveShown("PlayerControls"));
}

}  // namespace
}  // namespace garage_test
