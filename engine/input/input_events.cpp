// Fed input: the event queue, its latch into the frame's keys, buttons and touches (at most
// one change per key, button or finger a frame), the pointer listeners, and key queries.
#include <algorithm>
#include <cassert>

#include "engine/input/input_internal.h"

namespace gw {
namespace input {
namespace {

using Kind = Event::Kind;

struct ListenerEntry {
  int id;
  PointerListener listener;
};
// Listeners belong to systems installed once per process, so App::Reset keeps them.
std::vector<ListenerEntry>& Listeners() {
  static std::vector<ListenerEntry> listeners;
  return listeners;
}
int nextListenerId = 1;

void Notify(PointerAction action, int id, Vec2 position) {
  const std::vector<ListenerEntry> snapshot = Listeners();  // a listener may add or remove one
  for (const ListenerEntry& e : snapshot) e.listener(PointerEvent{action, id, position});
}

TouchRecord* LiveTouch(State& s, int id) {
  for (TouchRecord& t : s.touches)
    if (t.touch.fingerId == id && !t.ended()) return &t;
  return nullptr;
}

bool AnyLiveTouch(const State& s) {
  return std::any_of(s.touches.begin(), s.touches.end(), [](const TouchRecord& t) { return !t.ended(); });
}

// True when the event changes a key, button or touch (moves and repeats change nothing).
bool Changes(State& s, const Event& e) {
  switch (e.kind) {
    case Kind::Key: {
      auto it = s.keys.find(e.key);
      return (it != s.keys.end() && it->second.held) != e.down;
    }
    case Kind::MouseButton:
      return s.mouse[size_t(e.id)].held != e.down;
    case Kind::TouchDown:
      return !LiveTouch(s, e.id);
    case Kind::TouchUp:
    case Kind::TouchCancel:
      return LiveTouch(s, e.id) != nullptr;
    default:
      return false;
  }
}

// What an event changes: its key, button or finger, and "p" (the primary pointer button) when
// a touch starts or ends it.
std::vector<std::string> Channels(State& s, const Event& e) {
  const auto channel = [](char kind, const std::string& name) { return std::string(1, kind).append(name); };
  switch (e.kind) {
    case Kind::Key:
      return {channel('k', e.key)};
    case Kind::MouseButton:
      return {channel('m', std::to_string(e.id))};
    case Kind::MouseMove:
      return {channel('m', "0")};
    default:
      break;
  }
  std::vector<std::string> out{channel('t', std::to_string(e.id))};
  const bool starts = e.kind == Kind::TouchDown && s.primaryTouch == kNoTouch && !AnyLiveTouch(s);
  const bool ends = (e.kind == Kind::TouchUp || e.kind == Kind::TouchCancel) && s.primaryTouch == e.id;
  if (starts || ends) out.push_back("p");
  return out;
}

void MoveMouse(State& s, Vec2 position) {
  s.mouseDelta += position - s.mousePos;
  s.mousePos = position;
  if (s.primaryTouch == kNoTouch) s.pointerPosition = position;
}

void ApplyTouch(State& s, const Event& e) {
  TouchRecord* t = LiveTouch(s, e.id);
  if (e.kind == Kind::TouchDown && !t) {
    if (s.primaryTouch == kNoTouch && !AnyLiveTouch(s)) {
      s.primaryTouch = e.id;
      s.primary.Set(true);
      s.pointerPosition = e.position;
    }
    s.touches.push_back({Touch{e.id, e.position, Vec2(0), TouchPhase::Began}, e.position});
    Notify(PointerAction::Down, e.id, e.position);
    return;
  }
  if (!t) return;  // moves and ends of a finger that is not down
  t->touch.position = e.position;
  if (s.primaryTouch == e.id) s.pointerPosition = e.position;
  if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove) {
    Notify(PointerAction::Move, e.id, e.position);
    return;
  }
  const bool cancel = e.kind == Kind::TouchCancel;
  t->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  if (s.primaryTouch == e.id) {
    s.primaryTouch = kNoTouch;
    s.primary.Set(false);
  }
  Notify(cancel ? PointerAction::Cancel : PointerAction::Up, e.id, e.position);
}

void Apply(State& s, const Event& e) {
  switch (e.kind) {
    case Kind::Key:
      if (Changes(s, e)) s.keys[e.key].Set(e.down);
      return;
    case Kind::MouseButton:
      MoveMouse(s, e.position);
      if (!Changes(s, e)) return;
      s.mouse[size_t(e.id)].Set(e.down);
      if (e.id == 0) Notify(e.down ? PointerAction::Down : PointerAction::Up, kMousePointerId, e.position);
      return;
    case Kind::MouseMove:
      MoveMouse(s, e.position);
      if (s.mouse[0].held) Notify(PointerAction::Move, kMousePointerId, e.position);
      return;
    default:
      ApplyTouch(s, e);
  }
}

const Button* FindKey(std::string_view name) {
  const State& s = Get();
  auto it = s.keys.find(KeyName(name));
  return it == s.keys.end() ? nullptr : &it->second;
}

// Feeds that come from outside a frame: what a recorder records and a replay replaces.
bool FromOutside() { return !App::InFrame() && !Get().feedingReplay; }

FeedObserver& Observer() {
  static FeedObserver observer;
  return observer;
}

// Shows a feed from outside a frame to the observer; false when a replay drops it.
bool Admit(Event& e) {
  if (!FromOutside()) return true;
  if (Get().replaying) return false;
  if (Observer()) Observer()(e);
  return true;
}

}  // namespace

void Feed(Event e) {
  if (Admit(e)) Get().queue.push_back(std::move(e));
}

void ApplyEvents() {
  State& s = Get();
  std::vector<Event> events;
  events.swap(s.queue);
  std::vector<Event> later;
  std::set<std::string> changed, deferred;
  const auto any = [](const std::vector<std::string>& channels, const std::set<std::string>& set) {
    return std::any_of(channels.begin(), channels.end(), [&](const std::string& c) { return set.count(c) > 0; });
  };
  for (Event& e : events) {
    const std::vector<std::string> channels = Channels(s, e);
    // Whether a new touch becomes the primary pointer depends on waiting primary changes.
    std::vector<std::string> depends = channels;
    if (e.kind == Kind::TouchDown) depends.push_back("p");
    // A second change waits for the next frame, and so does everything after it on its channel.
    if (any(depends, deferred) || (Changes(s, e) && any(channels, changed))) {
      deferred.insert(depends.begin(), depends.end());
      later.push_back(std::move(e));
      continue;
    }
    if (Changes(s, e)) changed.insert(channels.begin(), channels.end());
    Apply(s, e);
  }
  // Events fed by listeners during the latch go after the deferred ones.
  for (Event& e : s.queue) later.push_back(std::move(e));
  s.queue = std::move(later);
}

}  // namespace input

using input::Event;
using input::Get;

void Input::SetKey(std::string_view name, bool down) { input::Feed({Event::Kind::Key, input::KeyName(name), 0, down}); }

bool Input::GetKey(std::string_view name) {
  const input::Button* b = input::FindKey(name);
  return b && b->held && !Get().heldBack;
}
bool Input::GetKeyDown(std::string_view name) {
  const input::Button* b = input::FindKey(name);
  return b && b->down && !Get().heldBack;
}
bool Input::GetKeyUp(std::string_view name) {
  const input::Button* b = input::FindKey(name);
  return b && b->up && !Get().heldBack;
}

void Input::LetGo() {
  input::State& s = Get();
  Event letGo{Event::Kind::LetGo};
  if (!input::Admit(letGo)) return;
  for (const auto& [name, key] : s.keys)
    if (key.held) s.queue.push_back({Event::Kind::Key, name, 0, false});
  s.holds.clear();
}

void Input::SetFeedObserver(FeedObserver observer) { input::Observer() = std::move(observer); }
void Input::SetReplaying(bool replaying) { Get().replaying = replaying; }
bool Input::replaying() { return Get().replaying; }

void Input::Replay(const FedInput& in) {
  input::State& s = Get();
  s.feedingReplay = true;
  if (in.kind == Event::Kind::LetGo)
    LetGo();
  else
    input::Feed(in);
  s.feedingReplay = false;
}

HeldInput Input::heldInput() {
  const input::State& s = Get();
  return {s.holds, s.gamepad, s.sensor};
}

void Input::SetHeldBack(bool heldBack) { Get().heldBack = heldBack; }
bool Input::heldBack() { return Get().heldBack; }

void Input::SetGamepadButton(GamepadButton button, bool down) {
  static constexpr const char* kNames[] = {"pad south", "pad east", "pad west",          "pad north",
                                           "pad up",    "pad down", "pad left",          "pad right",
                                           "pad start", "pad back", "pad left shoulder", "pad right shoulder"};
  SetKey(kNames[size_t(button)], down);
}

void Input::MouseButton(bool down, Vec2 position, int button) {
  assert(button >= 0 && button < input::kMouseButtons && "Input::MouseButton: button is 0, 1 or 2");
  input::Feed({Event::Kind::MouseButton, {}, button, down, position});
}
void Input::MouseMove(Vec2 position) { input::Feed({Event::Kind::MouseMove, {}, 0, false, position}); }
void Input::TouchDown(int fingerId, Vec2 position) {
  input::Feed({Event::Kind::TouchDown, {}, fingerId, true, position});
}
void Input::TouchMove(int fingerId, Vec2 position) {
  input::Feed({Event::Kind::TouchMove, {}, fingerId, true, position});
}
void Input::TouchUp(int fingerId, Vec2 position) { input::Feed({Event::Kind::TouchUp, {}, fingerId, false, position}); }
void Input::TouchCancel(int fingerId, Vec2 position) {
  input::Feed({Event::Kind::TouchCancel, {}, fingerId, false, position});
}

void Input::Tap(Vec2 position) {
  const int id = Get().nextTapId++;
  TouchDown(id, position);
  TouchUp(id, position);
}

int Input::AddPointerListener(PointerListener listener) {
  const int id = input::nextListenerId++;
  input::Listeners().push_back({id, std::move(listener)});
  return id;
}

void Input::RemovePointerListener(int id) {
  std::erase_if(input::Listeners(), [id](const input::ListenerEntry& e) { return e.id == id; });
}

}  // namespace gw
