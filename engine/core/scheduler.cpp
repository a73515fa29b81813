// Delayed calls by method name and routines, both on scaled time.
#include <algorithm>

#include "engine/core/world_internal.h"

namespace gw {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wakeAt = Time::time + double(w.seconds);
  wakeFrame = Time::frameCount + 1;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wakeAt = 0;
  wakeFrame = Time::frameCount + 1;
  return {};
}

void Component::Invoke(std::string_view method, float seconds) {
  const Method* m = Type().FindMethod(method);
  if (!m || m->arg != ArgType::None) {
    LogError("Invoke: " + Type().name + " has no operation " + std::string(method) + "()");
    return;
  }
  World& w = World::Get();
  w.invokes.push_back({Ref<Component>(this), m, Time::time + double(seconds), w.invokeOrder++});
}

void Component::CancelInvoke(std::string_view method) {
  auto& list = World::Get().invokes;
  std::erase_if(list, [&](const Invocation& i) { return i.target.get() == this && i.method->name == method; });
}

void Component::CancelInvoke() {
  std::erase_if(World::Get().invokes, [&](const Invocation& i) { return i.target.get() == this; });
}

bool Component::IsInvoking(std::string_view method) const {
  for (const auto& i : World::Get().invokes)
    if (i.target.get() == this && i.method->name == method) return true;
  return false;
}

void Component::StartCoroutine(Routine routine) {
  World& w = World::Get();
  auto h = routine.Release();
  if (!owner_->activeInHierarchy() || destroying_) {
    LogError("StartCoroutine: " + owner_->name + " is inactive; the routine does not run");
    h.destroy();
    return;
  }
  w.routines.push_back({Ref<Component>(this), h});
  const size_t index = w.routines.size() - 1;
  auto previous = w.runningRoutine;
  w.runningRoutine = h;
  h.resume();
  w.runningRoutine = previous;
  if (h.done() || w.routines[index].dead) {
    h.destroy();
    w.routines[index].handle = nullptr;
    w.routines[index].dead = true;
  }
}

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(*this); }

void World::StopRoutinesOf(const Component& c) {
  for (auto& r : routines) {
    if (r.dead || r.owner.get() != &c) continue;
    r.dead = true;
    if (r.handle != runningRoutine) {
      r.handle.destroy();
      r.handle = nullptr;
    }  // else the running routine is destroyed once it suspends
  }
}

void World::RunScheduler() {
  // Delayed calls that are due, in order of due time then of asking; calls asked meanwhile
  // wait for a later frame.
  std::vector<Invocation> due;
  std::erase_if(invokes, [&](const Invocation& i) {
    if (!i.target) return true;
    if (i.due > Time::time + kTimeEpsilon) return false;
    due.push_back(i);
    return true;
  });
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const Invocation& i : due)
    if (Component* c = i.target.get()) i.method->call(*c, {});

  const size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry entry = routines[i];
    if (entry.dead) continue;
    Component* owner = entry.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      entry.handle.destroy();
      routines[i].dead = true;
      continue;
    }
    auto& p = entry.handle.promise();
    if (Time::frameCount < p.wakeFrame || Time::time + kTimeEpsilon < p.wakeAt) continue;
    runningRoutine = entry.handle;
    entry.handle.resume();
    runningRoutine = nullptr;
    if (entry.handle.done() || routines[i].dead) {
      entry.handle.destroy();
      routines[i].dead = true;
    }
  }
  std::erase_if(routines, [](const RoutineEntry& r) { return r.dead; });
}

void World::ClearScheduler() {
  invokes.clear();
  for (auto& r : routines)
    if (!r.dead && r.handle) r.handle.destroy();
  routines.clear();
}

}  // namespace gw
