// Shared fixture of the UI tests: a fresh app run with the UI installed, helpers that build
// canvases and elements by code, and a component that records the calls wired to it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui.h"

namespace gw::testing {

// Receives wired calls and records them as "Method arg".
class CallLog : public Component {
  GW_COMPONENT(CallLog)
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void TakeInt(int v) { calls.push_back("TakeInt " + std::to_string(v)); }
  void TakeFloat(float v) { calls.push_back("TakeFloat " + std::to_string(v)); }
  void TakeBool(bool v) { calls.push_back(std::string("TakeBool ") + (v ? "true" : "false")); }
  void TakeString(const std::string& v) { calls.push_back("TakeString " + v); }
  static void Methods(MethodTable<CallLog>& m) {
    m("Ping", &CallLog::Ping);
    m("TakeInt", &CallLog::TakeInt);
    m("TakeFloat", &CallLog::TakeFloat);
    m("TakeBool", &CallLog::TakeBool);
    m("TakeString", &CallLog::TakeString);
  }
};

struct RectDef {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0};
  Vec2 size{100};
};

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    App::Reset();
    Screen::SetSize(1920, 1080);  // canvas units are screen pixels
    Ui::Install();
    canvas = MakeCanvas("Canvas");
    log = GameObject::Create("Log")->AddComponent<CallLog>();
  }

  static Canvas* MakeCanvas(const std::string& name) { return GameObject::Create(name)->AddComponent<Canvas>(); }

  // An element with a RectTransform and, unless `image` is false, an Image that takes presses.
  static GameObject* Element(const std::string& name, Component* parent, const RectDef& def = {}, bool image = true) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(def.anchorMin);
    rt->SetAnchorMax(def.anchorMax);
    rt->SetPivot(def.pivot);
    rt->SetAnchoredPosition(def.position);
    rt->SetSizeDelta(def.size);
    if (image) go->AddComponent<Image>();
    return go;
  }

  // A 100 x 100 button centred at `centre` (canvas units from the bottom-left corner).
  Button* MakeButton(const std::string& name, Vec2 centre, Component* parent = nullptr) {
    GameObject* go = Element(name, parent ? parent : canvas, {Vec2(0), Vec2(0), Vec2(0.5f), centre, Vec2(100)});
    return go->AddComponent<Button>();
  }

  // A wired call to the log's `method`, with an optional argument.
  WiredCall Wire(const std::string& method, decltype(WiredCall::arg) arg = {}) const {
    WiredCall w;
    w.target = &log->gameObject();
    w.call = "CallLog." + method;
    w.arg = std::move(arg);
    return w;
  }

  static void Tap(int id, Vec2 p) {
    Ui::PointerDown(id, p);
    Ui::PointerUp(id, p);
  }
  static void Frame() { App::Frame(1.0f / 60); }

  Canvas* canvas = nullptr;
  CallLog* log = nullptr;
};

}  // namespace gw::testing
