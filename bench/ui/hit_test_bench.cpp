// Hit tests over growing canvases (300 to 30,000 elements): ten touches (down, move, up) a
// frame over buttons tiling the screen; reports the frame's cost per element, which should
// not grow with the count. Each count runs five times and reports the median and the minimum:
// other work on the machine only ever adds time, and it falls on one count and not another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui.h"

namespace {

using namespace gw;

// `n` buttons in a grid of square-ish cells over 1920 x 1080.
void BuildButtons(int n) {
  App::Reset();
  Ui::Install();
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  const int cols = int(std::ceil(std::sqrt(double(n) * 16 / 9)));
  const int rows = (n + cols - 1) / cols;
  const Vec2 size(1920.0f / float(cols), 1080.0f / float(rows));
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("b", &root->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchor({(float(i % cols) + 0.5f) / float(cols), (float(i / cols) + 0.5f) / float(rows)});
    rt->SetSizeDelta(size * 0.9f);
    go->AddComponent<Image>();
    go->AddComponent<Button>();
  }
  Ui::DrawList();
}

void BM_TenTouchesOverElements(benchmark::State& state) {
  const int n = int(state.range(0));
  BuildButtons(n);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    ++Time::frameCount;  // a new frame: the layout checks its inputs again
    for (int id = 0; id < 10; ++id) {
      const Vec2 p(float((id * 197 + frame * 31) % 1920), float((id * 101 + frame * 17) % 1080));
      Ui::PointerDown(id, p);
      Ui::PointerMove(id, p + Vec2(3, 0));
      Ui::PointerUp(id, p + Vec2(3, 0));
    }
  }
  state.counters["ns_per_element"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  App::Reset();
}
BENCHMARK(BM_TenTouchesOverElements)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
