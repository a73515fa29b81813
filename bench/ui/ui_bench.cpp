// A canvas of 300 elements (20 panels of 14 buttons) laid out and hit-tested by 10 touches
// (down, move, up) per frame: steady frames, frames where one element moves, and frames
// where the screen size changes so every rect is recomputed.
#include <benchmark/benchmark.h>

#include "engine/ui/ui.h"

namespace {

using namespace gw;

RectTransform* AddElement(Transform& parent, Vec2 anchor, Vec2 size) {
  GameObject* go = GameObject::Create("e", &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchor(anchor);
  rt->SetSizeDelta(size);
  go->AddComponent<Image>();
  return rt;
}

// Returns the first panel, which the "one change" case moves.
RectTransform* BuildCanvas() {
  App::Reset();
  Ui::Install();
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  RectTransform* first = nullptr;
  for (int p = 0; p < 20; ++p) {
    RectTransform* panel =
        AddElement(root->transform(), {0.1f + 0.2f * float(p % 5), 0.125f + 0.25f * float(p / 5)}, {360, 250});
    if (!first) first = panel;
    for (int b = 0; b < 14; ++b) {
      RectTransform* button =
          AddElement(panel->transform(), {0.1f + 0.2f * float(b % 5), 0.2f + 0.3f * float(b / 5)}, {60, 60});
      button->gameObject().AddComponent<Button>();
    }
  }
  Ui::DrawList();
  return first;
}

void Touches(int frame) {
  for (int id = 0; id < 10; ++id) {
    const Vec2 p(float((id * 197 + frame * 31) % 1920), float((id * 101 + frame * 17) % 1080));
    Ui::PointerDown(id, p);
  }
  for (int id = 0; id < 10; ++id)
    Ui::PointerMove(id, Vec2(float((id * 197 + frame * 31 + 5) % 1920), float((id * 101 + frame * 17) % 1080)));
  for (int id = 0; id < 10; ++id)
    Ui::PointerUp(id, Vec2(float((id * 197 + frame * 31 + 5) % 1920), float((id * 101 + frame * 17) % 1080)));
}

enum Change { kNothing, kOneElement, kScreenSize };

void BM_LayoutAndTenTouches(benchmark::State& state) {
  const auto change = Change(state.range(0));
  RectTransform* moving = BuildCanvas();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    ++Time::frameCount;  // a new frame: Transform scales and active flags are checked again
    if (change == kOneElement) moving->SetAnchoredPosition({float(frame % 7), 0});
    if (change == kScreenSize) Screen::SetSize(frame % 2 ? 1280 : 1920, frame % 2 ? 720 : 1080);
    benchmark::DoNotOptimize(Ui::DrawList().size());
    Touches(frame);
  }
  App::Reset();
}
BENCHMARK(BM_LayoutAndTenTouches)
    ->ArgName("change")
    ->Arg(kNothing)
    ->Arg(kOneElement)
    ->Arg(kScreenSize)
    ->Unit(benchmark::kMicrosecond);

// The same canvas through a whole App::Frame (the core's ticks of ~900 components included).
void BM_AppFrameWithTenTouches(benchmark::State& state) {
  BuildCanvas();
  int frame = 0;
  for (auto _ : state) {
    Touches(++frame);
    App::Frame(1.0f / 60);
  }
  App::Reset();
}
BENCHMARK(BM_AppFrameWithTenTouches)->Unit(benchmark::kMicrosecond);

}  // namespace
