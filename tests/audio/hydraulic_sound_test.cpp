// HydraulicSound: the whine plays exactly on the frames a joint moved (turning or sliding),
// stops the frame it rests, and the rest clunks once.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"

using namespace gw;

namespace {

// Runs a machine with two child joints one frame at a time and judges its sound from the audio
// engine's own records. Whines looks at the voices sounding now, while Clunks counts entries in
// the play log, so a test compares the count with one taken earlier. A joint is moved before
// App::Frame, and the checks after the call judge that frame.
class Hydraulics : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    RegisterAudioComponents(Types());
    Audio::Install();
    GameObject* machine = GameObject::Create("Machine");
    joint = GameObject::Create("Arm");
    joint->transform().SetParent(&machine->transform());
    other = GameObject::Create("Gate");
    other->transform().SetParent(&machine->transform());
    sound = machine->AddComponent<HydraulicSound>();
    sound->joints = {&joint->transform(), &other->transform()};
    App::Frame(1.0f / 60);
  }
  static bool Whines() {
    for (const VoiceInfo& v : Audio::Voices())
      if (v.clip == "hydraulic") return true;
    return false;
  }
  static int Clunks() {
    int n = 0;
    for (const PlayRecord& r : Audio::Played()) n += r.clip == "hydraulic_clunk";
    return n;
  }
  GameObject* joint = nullptr;
  GameObject* other = nullptr;
  HydraulicSound* sound = nullptr;
};

TEST_F(Hydraulics, WhinesExactlyWhileAJointMoves) {
  struct Case {
    const char* how;
    void (*move)(Transform&, int frame);
  } cases[] = {
      {"turning", [](Transform& t, int f) { t.SetLocalEulerAngles(Vec3(0.5f * float(f), 0, 0)); }},
      {"sliding", [](Transform& t, int f) { t.SetLocalPosition(Vec3(0, 0.01f * float(f), 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int clunksBefore = Clunks();
    // On the second pass the joint still holds the last turn, 0.5 * 20 = 10 degrees. A held pose
    // is not movement, so these frames must be silent.
    for (int f = 0; f < 3; ++f) App::Frame(1.0f / 60);
    EXPECT_FALSE(Whines()) << "still";
    // Counting starts at 1 because frame 0 would set the pose the joint already has, and no
    // movement means no whine.
    for (int f = 1; f <= 20; ++f) {
      c.move(joint->transform(), f);
      App::Frame(1.0f / 60);
      ASSERT_TRUE(Whines()) << "frame " << f;
      ASSERT_TRUE(sound->moving());
    }
    App::Frame(1.0f / 60);  // came to rest
    EXPECT_FALSE(Whines());
    EXPECT_EQ(Clunks(), clunksBefore + 1);
    App::Frame(1.0f / 60);
    EXPECT_EQ(Clunks(), clunksBefore + 1) << "one clunk per stop";
  }
  // The second joint alone moves too.
  other->transform().SetLocalEulerAngles(Vec3(0, 3, 0));
  App::Frame(1.0f / 60);
  EXPECT_TRUE(Whines());
}

}  // namespace
