// The machines' sounds on a driven vehicle: per family the engine's pitch and level rise with
// the throttle and with speed; backing sounds the beeper; stopping from speed sighs once.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace gw;
using namespace gw::test;

namespace {

// Drives vehicles through the fixture's input and checks how the sound components answer as
// simulated time passes. A test writes to input, lets Seconds run the simulation, then reads the
// AudioSource's pitch and volume or the engine's records. Plays counts how often a clip was
// started, and Audio::Voices shows what is sounding at that moment, so a sound's end can only be
// seen in the voices.
class MachineSounds : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Audio::Install();
    Ground();
  }
  static int Plays(const char* clip) {
    int n = 0;
    for (const PlayRecord& r : Audio::Played()) n += r.clip == clip;
    return n;
  }
};

TEST_F(MachineSounds, EnginePitchAndLevelRiseWithThrottleAndSpeedPerFamily) {
  const std::pair<const char*, VehicleKind> families[] = {{"truck", VehicleKind::Truck},
                                                          {"crane", VehicleKind::Crane},
                                                          {"digger", VehicleKind::Digger},
                                                          {"forklift", VehicleKind::Forklift},
                                                          {"roller", VehicleKind::RoadRoller}};
  for (const auto& [family, kind] : families) {
    SCOPED_TRACE(family);
    // Each family begins from a reset app, so the input source, audio and ground are set up again.
    // The single engine_start expected below counts this family's vehicle alone.
    App::Reset();
    VehicleController::SetInputSource([this] { return input; });
    Audio::Install();
    Ground();
    input = {};
    GameObject* vehicle = BuildVehicle(VehiclePreset(kind));
    auto* engine = vehicle->AddComponent<EngineSound>();
    engine->family = family;
    // The rises checked under the handbrake, 0.2 in pitch and 0.15 in volume, sit just below these
    // two shares. Change them together.
    engine->throttlePitch = 0.25f;
    engine->throttleVolume = 0.2f;
    Seconds(0.5f);
    auto* source = vehicle->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip->name(), std::string("engine_") + family);
    EXPECT_EQ(Plays("engine_start"), 1);
    const float idlePitch = source->pitch, idleVolume = source->volume;
    // The pedal down with the handbrake on: the engine revs before the machine moves.
    input.throttle = 1;
    input.handbrake = true;
    Seconds(0.6f);
    // Held by reference, so every later v.speed() gives the speed at that moment.
    const auto& v = *vehicle->GetComponent<VehicleController>();
    EXPECT_LT(v.speed(), 3.0f);
    EXPECT_GT(source->pitch, idlePitch + 0.2f);
    EXPECT_GT(source->volume, idleVolume + 0.15f);
    const float revvedPitch = source->pitch, revvedVolume = source->volume;
    input.handbrake = false;
    Seconds(4);
    EXPECT_GT(v.speed(), 5.0f);
    EXPECT_GT(source->pitch, revvedPitch + 0.1f);
    EXPECT_GT(source->volume, revvedVolume);
    // Off the pedal at speed: the throttle's share goes, the speed's stays.
    input.throttle = 0;
    Seconds(0.5f);
    // revvedPitch still contains the throttle's share. At half of topSpeed the limit is
    // revvedPitch plus half the range from idlePitch to fullPitch, which a pitch keeping both
    // shares would reach.
    EXPECT_LT(source->pitch, revvedPitch + (engine->fullPitch - engine->idlePitch) * v.speed() / v.topSpeed);
    EXPECT_GT(source->pitch, idlePitch);
  }
}

TEST_F(MachineSounds, TakingTheWheelStartsTheEngineEachTime) {
  GameObject* digger = BuildVehicle(VehiclePreset(VehicleKind::Digger));
  auto& controller = *digger->GetComponent<VehicleController>();
  // Disabled before EngineSound is added, so the component first meets a vehicle nobody drives.
  controller.SetEnabled(false);  // parked: it idles without starting
  digger->AddComponent<EngineSound>()->family = "digger";
  Seconds(1);
  EXPECT_EQ(Plays("engine_start"), 0);
  EXPECT_TRUE(Audio::WasPlayed("engine_digger"));
  controller.SetEnabled(true);
  Seconds(1);
  EXPECT_EQ(Plays("engine_start"), 1);
  controller.SetEnabled(false);
  Seconds(0.5f);
  controller.SetEnabled(true);
  Seconds(0.5f);
  // The count runs over the whole test: one start from the first enabling and one from this.
  EXPECT_EQ(Plays("engine_start"), 2);
}

TEST_F(MachineSounds, BackingBeepsAndAStopFromSpeedSighsOnce) {
  GameObject* truck = BuildVehicle(VehiclePreset(VehicleKind::Truck));
  truck->AddComponent<DrivingSounds>();
  Seconds(0.5f);
  EXPECT_EQ(Plays("reverse_beep"), 0);
  input.throttle = 1;
  Seconds(3);
  EXPECT_EQ(Plays("reverse_beep"), 0) << "driving forwards";
  EXPECT_GT(Plays("tyre_gravel"), 0);
  input.throttle = 0;
  input.brake = 1;
  // The brake stays down for the full 5 s, so a count of one also shows that holding it does not
  // repeat the sigh.
  Seconds(5);
  EXPECT_EQ(Plays("air_brake"), 1);
  input.brake = 0;
  input.throttle = -1;
  Seconds(2);
  // Two seconds of backing leave one play record: the beeper is a single lasting voice, not a new
  // play for each beep.
  EXPECT_EQ(Plays("reverse_beep"), 1);
  bool beeping = false;
  for (const VoiceInfo& v : Audio::Voices()) beeping = beeping || v.clip == "reverse_beep";
  EXPECT_TRUE(beeping);
  input.throttle = 0;
  input.brake = 1;
  Seconds(3);
  for (const VoiceInfo& v : Audio::Voices()) EXPECT_NE(v.clip, "reverse_beep") << "stopped backing";
}

}  // namespace
