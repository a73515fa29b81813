// Particle simulation cost: 5,000 live particles advanced by one frame, without and with the
// steady churn of particles dying and being emitted.
#include <benchmark/benchmark.h>

#include "engine/render/render.h"

namespace {

// A system holding `count` particles with gravity, colour and size over their lifetime.
gw::ParticleSystem* MakeSystem(int count, float lifetime, float rate) {
  gw::App::Reset();
  gw::RegisterRenderComponents(gw::Types());
  auto* go = gw::GameObject::Create("dust");
  go->SetActive(false);
  auto* ps = go->AddComponent<gw::ParticleSystem>();
  ps->maxParticles = count;
  ps->startLifetime = lifetime;
  ps->emissionRate = rate;
  ps->duration = 1000;
  ps->gravityModifier = 0.3f;
  ps->simulationSpace = gw::SimulationSpace::World;
  ps->colorOverLifetime = true;
  ps->sizeOverLifetime = true;
  go->SetActive(true);
  return ps;
}

void BM_Simulate5000Particles(benchmark::State& state) {
  gw::ParticleSystem* ps = MakeSystem(5000, 1e9f, 0);
  ps->Emit(5000);
  for (auto _ : state) ps->Simulate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * ps->particleCount());
  gw::App::Reset();
}
BENCHMARK(BM_Simulate5000Particles)->Unit(benchmark::kMicrosecond);

// 2 s lifetimes at 2,500 per second: about 42 die and 42 are born each frame.
void BM_Simulate5000ParticlesWithChurn(benchmark::State& state) {
  gw::ParticleSystem* ps = MakeSystem(5000, 2, 2500);
  ps->Emit(5000);
  for (int i = 0; i < 240; ++i) ps->Simulate(1.0f / 60);  // settle into the steady state
  for (auto _ : state) ps->Simulate(1.0f / 60);
  state.counters["live"] = double(ps->particleCount());
  gw::App::Reset();
}
BENCHMARK(BM_Simulate5000ParticlesWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
