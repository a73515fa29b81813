// Loading generated scene files (groups of 100 objects, each with a pose and a component holding
// a few fields and a reference): 5,000 objects against nlohmann's bare parse, then 10^4 to 10^6.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/content.h"

namespace {

using namespace gw;
using nlohmann::json;

class Beacon : public Component {
  GW_COMPONENT(Beacon)
 public:
  float range = 1;
  int channel = 0;
  std::string label;
  Ref<GameObject> next;
  void Describe(Fields& f) override {
    f("range", range);
    f("channel", channel);
    f("label", label);
    f("next", next);
  }
};

json BeaconJson(int n, const std::string& next) {
  return {{"type", "Beacon"},
          {"range", 0.5 * n},
          {"channel", n % 16},
          {"label", "beacon " + std::to_string(n)},
          {"next", next}};
}

// Every reference points into the next group, so none resolves to an object built before it.
std::string GeneratedScene(int groups, int perGroup) {
  json objects = json::array();
  for (int g = 0; g < groups; ++g) {
    const std::string next = "@Group" + std::to_string((g + 1) % groups);
    json children = json::array();
    for (int i = 1; i < perGroup; ++i)
      children.push_back({{"name", "Item" + std::to_string(i)},
                          {"position", {i, 0, g}},
                          {"rotation", {0, i * 3, 0}},
                          {"components", {BeaconJson(i, next + "/Item" + std::to_string(i))}}});
    objects.push_back({{"name", "Group" + std::to_string(g)},
                       {"position", {0, 0, g * 10}},
                       {"components", {BeaconJson(g, next)}},
                       {"children", std::move(children)}});
  }
  return json{{"scene", "Bench"}, {"objects", std::move(objects)}}.dump(1);
}

const std::string& SceneText() {
  static const std::string text = [] {
    Types().Register<Beacon>();
    return GeneratedScene(50, 100);
  }();
  return text;
}

// Builds `text` once per iteration (the scene's teardown untimed); `bytes` is the file's size.
void LoadEachIteration(benchmark::State& state, const std::string& text, size_t objects) {
  for (auto _ : state) {
    auto scene = std::make_unique<Scene>();
    std::vector<ContentError> errors;
    if (!BuildSceneFromJson(text, "bench.json", *scene, errors) || scene->objectCount() != objects) {
      state.SkipWithError("the generated scene did not load");
      break;
    }
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(text.size());
}

void BM_LoadScene5000(benchmark::State& state) {
  const std::string& text = SceneText();
  LoadEachIteration(state, text, 5000);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// Loading (which checks every value, as validation does) 10^4, 10^5 and 10^6 objects: the cost
// per object should hold steady across the range (the duplicate-key check once grew with it).
void BM_LoadSceneObjects(benchmark::State& state) {
  const int objects = int(state.range(0));
  SceneText();  // registers the component
  const std::string text = GeneratedScene(objects / 100, 100);
  LoadEachIteration(state, text, size_t(objects));
  state.counters["per_object"] =
      benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSceneObjects)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParseOnly5000(benchmark::State& state) {
  const std::string& text = SceneText();
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_ParseOnly5000)->Unit(benchmark::kMillisecond);

}  // namespace
