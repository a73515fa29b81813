// Cost of a physics step while 200 stones tip into a load space and settle there, its stone
// counter counting every landing: the engine frame with one 0.02 s step each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "engine/physics/physics.h"
#include "mission/game_play_script.h"
#include "site/loads.h"

namespace {

using namespace gw;

constexpr int kStones = 200;
constexpr int kSteps = 400;  // about 8 s of game time: the stones land and come to rest
constexpr float kStep = 0.02f;

struct Block {
  Vec3 center, size;
};
// A truck's load space: a 2.4 m x 5 m floor with 1 m sides, on the ground.
const Block kGround{{0, -0.5f, 0}, {60, 1, 60}};
const Block kFloor{{0, 1.1f, 0}, {2.4f, 0.2f, 5}};
const Block kSides[] = {
    {{1.3f, 1.7f, 0}, {0.2f, 1, 5}},
    {{-1.3f, 1.7f, 0}, {0.2f, 1, 5}},
    {{0, 1.7f, 2.6f}, {2.8f, 1, 0.2f}},
    {{0, 1.7f, -2.6f}, {2.8f, 1, 0.2f}},
};

GameObject* Solid(const Block& b) {
  GameObject* go = GameObject::Create("Solid");
  go->transform().SetPosition(b.center);
  go->AddComponent<BoxCollider>()->size = b.size;
  return go;
}

void BuildLoadSpace() {
  static const bool registered = [] {
    RegisterPhysicsComponents(Types());
    RegisterLoadsAndParking(Types());
    return true;
  }();
  (void)registered;
  Physics::Install();
  App::Reset();
  SetLogEcho(false);
  GamePlayScript::GameComplete = true;  // no mission here: the counter only counts
  Solid(kGround);
  Solid(kFloor)->AddComponent<StonesScript>();
  for (const Block& side : kSides) Solid(side);
  for (int i = 0; i < kStones; ++i) {
    const int layer = i / 20, cell = i % 20;
    GameObject* go = GameObject::Create("Stone");
    go->tag = "stones";
    go->transform().SetPosition(
        Vec3(-0.8f + 0.4f * float(cell % 5), 2.6f + 0.45f * float(layer), -1.8f + 1.2f * float(cell / 5)));
    go->AddComponent<Rigidbody>()->mass = 8;
    const float size = 0.25f + 0.03f * float(i % 4);
    if (i % 3 == 0)
      go->AddComponent<SphereCollider>()->radius = size / 2;
    else
      go->AddComponent<BoxCollider>()->size = Vec3(size);
  }
  App::Frame(0);  // starts the components; no step yet
}

void BM_StonesSettlingInLoadSpace(benchmark::State& state) {
  int landed = 0;
  double stepMs = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildLoadSpace();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) App::Frame(kStep);
    stepMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    steps += kSteps;
    landed = StonesScript::stonesAmount;
  }
  state.counters["ms_per_step"] = stepMs / double(steps);
  state.counters["landings"] = landed;
}
BENCHMARK(BM_StonesSettlingInLoadSpace)->Unit(benchmark::kMillisecond);

}  // namespace
