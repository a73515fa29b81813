// ParticleSystem: emission by rate and bursts over a cycle, shapes, lifetime colour and size,
// gravity, local or world simulation, all on scaled time from a per-system seeded generator.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/render_internal.h"

namespace gw {
namespace {

// Turns elapsed time into particles. A simulation step first ages, moves and removes the living
// ones, then works out what the rate and the bursts owe and creates it through Spawn, as Emit does
// too. Particles born in a step therefore stay at age 0 until the next one. Spawn alone enforces
// maxParticles and draws from rng_, so the order of its draws decides what a seeded run looks
// like.
constexpr std::array<const char*, 3> kShapeNames = {"cone", "sphere", "box"};
constexpr std::array<const char*, 2> kSpaceNames = {"local", "world"};
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

uint64_t HashName(std::string_view s) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  // The cast stops a negative char from sign-extending into the upper bits, so the hash is the
  // same where char is signed or unsigned.
  for (char c : s) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

}  // namespace

void ParticleBurst::Describe(Fields& f) {
  f("time", time);
  f("count", count);
}

void ParticleSystem::Reseed() {
  // Systems left at seed 0 on objects of the same name share one sequence.
  rng_ = randomSeed != 0 ? uint64_t(uint32_t(randomSeed)) : HashName(gameObject().name);
  render_detail::NextRandom(rng_);
}

// Restarting after Stop reseeds, so the emission repeats; particles still alive are kept.
void ParticleSystem::Play() {
  if (emitting_) return;
  Reseed();
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }
void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  // Lowering maxParticles below the living count makes this negative, and nothing spawns.
  count = std::min(count, maxParticles - particleCount());
  if (count <= 0) return;
  const bool world = simulationSpace == SimulationSpace::World;
  const Mat4 toWorld = world ? transform().localToWorldMatrix() : Mat4(1);
  const Quat turn = world ? transform().rotation() : Quat(1, 0, 0, 0);
  const float coneAngle = glm::radians(shapeAngle);
  for (int i = 0; i < count; ++i) {
    Vec3 position(0), direction(0, 0, 1);
    // Separate declarators fix the draw order: a, then b. Sphere and box draw a third number.
    const float a = render_detail::Random01(rng_), b = render_detail::Random01(rng_);
    switch (shape) {
      case ParticleShape::Cone: {
        // Spread across the base disc; the further out, the more the direction leans out.
        const float azimuth = a * kTwoPi, reach = std::sqrt(b);
        // The square root spreads points evenly by area: b = 0.25 gives reach 0.5, so half the
        // radius and, at 25 degrees, a lean of 12.5.
        const float polar = coneAngle * reach;
        position = Vec3(std::cos(azimuth), std::sin(azimuth), 0) * (shapeRadius * reach);
        direction = Vec3(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
        break;
      }
      case ParticleShape::Sphere: {
        // Uniform z covers the sphere evenly; max keeps rounding from giving sqrt a negative.
        const float z = 2 * a - 1, azimuth = b * kTwoPi, ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = Vec3(ring * std::cos(azimuth), ring * std::sin(azimuth), z);
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
        position = direction * (shapeRadius * std::cbrt(render_detail::Random01(rng_)));
        break;
      }
      case ParticleShape::Box:
        position = (Vec3(a, b, render_detail::Random01(rng_)) - 0.5f) * shapeBoxSize;
        break;
    }
    Particle p;
    p.position = world ? Vec3(toWorld * Vec4(position, 1)) : position;
    // Only rotation applies, so the emitter's scale moves the birth position but not the speed.
    p.velocity = (world ? turn * direction : direction) * startSpeed;
    p.color = colorOverLifetime ? startColor * colorAtBirth : startColor;
    p.size = sizeOverLifetime ? startSize * sizeAtBirth : startSize;
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
  }
}

// The range is half-open, so a burst on the boundary between two steps fires once.
void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Spawn(b.count);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 worldPull(0, -kGravity * gravityModifier, 0);
  // Local particles need world down expressed in the emitter's axes, or gravity would tilt with
  // it.
  const Vec3 pull =
      (simulationSpace == SimulationSpace::Local ? transform().InverseTransformDirection(worldPull) : worldPull) * dt;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so it is processed next; particle order
      // is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    if (colorOverLifetime) p.color = startColor * glm::mix(colorAtBirth, colorAtDeath, t);
    if (sizeOverLifetime) p.size = startSize * glm::mix(sizeAtBirth, sizeAtDeath, t);
    ++i;
  }
  if (emitting_) {
    // Whole particles owed by the rate; the small allowance keeps sums of frame times exact.
    emitDebt_ += double(emissionRate) * dt;
    const int owed = int(emitDebt_ + 1e-6);
    // At rate 10 and dt 0.25 the debt is 2.5: 2 spawn and 0.5 carries over. Particles refused by
    // the cap are not owed again.
    emitDebt_ -= owed;
    Spawn(owed);
    const float end = cycleTime_ + dt;
    if (duration > 0 && end >= duration) {
      FireBursts(cycleTime_, duration);
      if (looping) {
        // With duration 5, a step from 4.9 to 5.1 fires [4.9, 5), then [0, 0.1).
        cycleTime_ = std::fmod(end, duration);
        FireBursts(0, cycleTime_);
      } else {
        cycleTime_ = duration;
        emitting_ = false;
      }
    } else {
      FireBursts(cycleTime_, end);
      cycleTime_ = end;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Describe(Fields& f) {
  f("duration", duration);
  f("looping", looping);
  f("playOnAwake", playOnAwake);
  f("startLifetime", startLifetime);
  f("startSpeed", startSpeed);
  f("startSize", startSize);
  f("startColor", startColor);
  f("gravityModifier", gravityModifier);
  f.Choice("simulationSpace", simulationSpace, kSpaceNames);
  f("maxParticles", maxParticles);
  f("emissionRate", emissionRate);
  f("bursts", bursts);
  f.Choice("shape", shape, kShapeNames);
  f("shapeAngle", shapeAngle);
  f("shapeRadius", shapeRadius);
  f("shapeBoxSize", shapeBoxSize);
  f("colorOverLifetime", colorOverLifetime);
  f("colorAtBirth", colorAtBirth);
  f("colorAtDeath", colorAtDeath);
  f("sizeOverLifetime", sizeOverLifetime);
  f("sizeAtBirth", sizeAtBirth);
  f("sizeAtDeath", sizeAtDeath);
  f("randomSeed", randomSeed);
  f("texture", texture);
  f.Choice("blend", blend, render_detail::kBlendNames);
}

void ParticleSystem::Methods(MethodTable<ParticleSystem>& m) {
  m("Play", &ParticleSystem::Play);
  m("Stop", &ParticleSystem::Stop);
  m("Clear", &ParticleSystem::Clear);
  m("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
  render_detail::Join(render_detail::GetLists().particles, this);
  // Seeds the generator for Emit calls made without Play.
  Reseed();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  render_detail::Leave(render_detail::GetLists().particles, this);
  Stop();
  Clear();
}

}  // namespace gw
