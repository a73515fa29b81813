// Particle systems: emission by rate and bursts, the particle cap, stopping, standing still at
// time scale 0, cycles that end, world space, gravity, lifetime colour and repeatable randoms.
#include <gtest/gtest.h>

#include "tests/render/render_test_util.h"

using namespace gw;

namespace {

// Each test builds an emitter with Make, advances it in steps of 1/60 s through the inherited
// Frames, then reads the particle count or the particles themselves. Make's long lifetime and
// duration mean that, unless a test shortens them, nothing dies and the count equals the number
// emitted. Expected numbers are therefore simply seconds times rate, plus bursts and direct Emit
// calls.
class Particles : public test::RenderTest {
 protected:
  // A long-lived, slow emitter at 10 per second unless the test says otherwise.
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure = {}, const std::string& name = "fx") {
    auto* go = GameObject::Create(name);
    // Activation starts the system, so the object stays inactive until configure has run;
    // otherwise a seed or burst could be set after play had begun.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionRate = 10;
    ps->startLifetime = 100;
    ps->duration = 100;
    if (configure) configure(*ps);
    go->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, RateEmitsWholeParticlesOverFrames) {
  ParticleSystem* ps = Make();
  EXPECT_TRUE(ps->isPlaying());
  // 30 frames are 0.5 s, which at 10 per second gives 5 particles.
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, MaxParticlesCapsEmissionAndBursts) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emissionRate = 1000;
    p.maxParticles = 50;
    p.bursts = {{0, 500}};
  });
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 50);
  // A direct Emit is held to the same cap as the rate and the bursts.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(Particles, StopEndsEmissionWhileParticlesLiveOut) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.startLifetime = 1; });
  Frames(30);
  ASSERT_EQ(ps->particleCount(), 5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  const Vec3 before = ps->particles()[0].position;
  // The oldest particle is only about 0.6 s into its 1 s life, so all five remain and keep moving
  // although the system no longer plays.
  Frames(6);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_NE(ps->particles()[0].position, before);
  // 66 frames after Stop is 1.1 s, longer than even the newest particle can live.
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Frames(6);
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, StandStillAtTimeScaleZero) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.gravityModifier = 1; });
  Frames(30);
  // A copy of the whole list, since the live one is read again after the frames.
  const std::vector<Particle> before = ps->particles();
  Time::timeScale = 0;
  Frames(30);
  ASSERT_EQ(ps->particleCount(), int(before.size()));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps->particles()[i].position, before[i].position);
    EXPECT_EQ(ps->particles()[i].age, before[i].age);
  }
}

TEST_F(Particles, BurstsFireOncePerCycle) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emissionRate = 0;
    p.duration = 1;
    p.bursts = {{0, 7}, {0.5f, 3}};
  });
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 7);
  // Frame 31 is at about 0.52 s, just past the second burst: 7 + 3 = 10.
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 10);
  Frames(30);  // the second cycle begins
  EXPECT_EQ(ps->particleCount(), 17);
}

TEST_F(Particles, ACycleThatDoesNotLoopStopsPlayingWhenItsLastParticleDies) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.startLifetime = 0.25f;
    p.emissionRate = 20;
  });
  Frames(30);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // Emission ended at 0.5 s, but particles born in the last 0.25 s are still alive and keep
  // isPlaying true, unlike after Stop.
  const int left = ps->particleCount();
  EXPECT_GT(left, 0);
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, WorldSpaceStaysWhereEmittedGravityPulls) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.simulationSpace = SimulationSpace::World;
    p.shape = ParticleShape::Box;
    // A box of no size and a start speed of 0 put the particle exactly at the emitter with no
    // sideways motion, so x can only change if the particle follows the object.
    p.shapeBoxSize = Vec3(0);
    p.startSpeed = 0;
    p.gravityModifier = 1;
  });
  ps->transform().SetPosition({10, 0, 0});
  // Emitted before any frame runs, so it is particle 0; those the rate adds later start at the
  // emitter's new place.
  ps->Emit(1);
  ps->transform().SetPosition({-50, 0, 0});
  Frames(60);
  const Particle& p = ps->particles()[0];
  EXPECT_FLOAT_EQ(p.position.x, 10);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3);
  // One second of free fall is about 4.9 m; the looser bound leaves room for the error of stepping
  // by frames.
  EXPECT_LT(p.position.y, -4.5f);
}

TEST_F(Particles, ColorAndSizeFollowTheLifetime) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.emissionRate = 0;
    p.startLifetime = 1;
    p.startColor = Color(1, 0.5f, 1, 1);
    p.colorOverLifetime = true;
    p.colorAtBirth = Color(1, 1, 1, 1);
    p.colorAtDeath = Color(0, 1, 1, 0);
    p.startSize = 2;
    p.sizeOverLifetime = true;
    p.sizeAtBirth = 1;
    p.sizeAtDeath = 0;
  });
  ps->Emit(1);
  Frames(30);
  const Particle& p = ps->particles()[0];
  // Half way through life the start values are multiplied by the blend: red 1 x 0.5, green 0.5 x
  // 1, size 2 x 0.5 = 1.
  EXPECT_NEAR(p.color.x, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.y, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.w, 0.5f, 1e-4);
  EXPECT_NEAR(p.size, 1.0f, 1e-4);
}

TEST_F(Particles, SeededRandomsRepeat) {
  const auto cone = [](ParticleSystem& p) { p.randomSeed = 42; };
  ParticleSystem* a = Make(cone, "a");
  ParticleSystem* b = Make(cone, "b");
  ParticleSystem* c = Make([](ParticleSystem& p) { p.randomSeed = 43; }, "c");
  // Shares the name of the first emitter but not its seed, so its particles must differ.
  ParticleSystem* named = Make({}, "a");
  Frames(60);
  ASSERT_EQ(a->particleCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[size_t(i)].velocity, b->particles()[size_t(i)].velocity);
  EXPECT_NE(a->particles()[0].velocity, c->particles()[0].velocity);
  EXPECT_NE(a->particles()[0].velocity, named->particles()[0].velocity);
  // Every start leaves the cone along the emitter's +Z within its angle.
  for (const Particle& p : a->particles())
    EXPECT_GE(glm::normalize(p.velocity).z, std::cos(glm::radians(25.0f)) - 1e-5f);
}

TEST_F(Particles, DisablingStopsAndClears) {
  ParticleSystem* ps = Make();
  Frames(30);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(Render::ParticleSystems().empty());
  ps->playOnAwake = false;
  ps->gameObject().SetActive(true);
  // Had activation restarted it, half a second would have emitted 5 particles.
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
