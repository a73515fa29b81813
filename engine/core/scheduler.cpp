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
  World::Get().invokes.push_back({Ref<Component>(this), m, Time::time + double(seconds), Time::frameCount + 1});
}

// Cancelling empties the call's target instead of erasing it, so a call cancelled by an earlier
// call of the same frame does not run; the next RunScheduler sweeps empty calls out.
void Component::CancelInvoke(std::string_view method) {
  for (Invocation& i : World::Get().invokes)
    if (i.target.get() == this && i.method->name == method) i.target.Reset();
}

void Component::CancelInvoke() {
  for (Invocation& i : World::Get().invokes)
    if (i.target.get() == this) i.target.Reset();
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
  w.LinkRoutine(w.routines.size() - 1);
  w.Resume(w.routines.size() - 1);
}

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(*this); }

void World::Resume(size_t index) {
  const auto h = routines[index].handle;
  routines[index].running = true;
  h.resume();
  RoutineEntry& r = routines[index];  // the list may have grown meanwhile
  r.running = false;
  if (h.done() || r.dead) {
    h.destroy();
    r.handle = nullptr;
    r.dead = true;
    routinesEnded = true;
    return;
  }
  r.wakeAt = h.promise().wakeAt;
  r.wakeFrame = h.promise().wakeFrame;
}

void World::LinkRoutine(size_t index) {
  RoutineEntry& r = routines[index];
  r.ownerSlot = r.owner.get()->slot();
  if (routineHead.size() <= r.ownerSlot) routineHead.resize(r.ownerSlot + 1);
  r.nextOfOwner = routineHead[r.ownerSlot];
  routineHead[r.ownerSlot] = uint32_t(index + 1);
}

// Each chain runs newest first, as LinkRoutine builds it.
void World::RelinkRoutines() {
  for (size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry& r = routines[i];
    r.nextOfOwner = routineHead[r.ownerSlot];
    routineHead[r.ownerSlot] = uint32_t(i + 1);
  }
}

// Walks the owner's chain only; a chain may hold entries of an earlier owner of the slot.
void World::StopRoutinesOf(const Component& c) {
  if (c.slot() >= routineHead.size()) return;
  for (uint32_t k = routineHead[c.slot()]; k != 0; k = routines[k - 1].nextOfOwner) {
    RoutineEntry& r = routines[k - 1];
    if (r.dead || r.owner.get() != &c) continue;
    r.dead = true;
    routinesEnded = true;
    if (!r.running) {  // a running one (this routine, or one that started it) is freed by Resume
      r.handle.destroy();
      r.handle = nullptr;
    }
  }
}

void World::RunScheduler() {
  // Delayed calls that are due, in order of due time then of asking. One cancelled by an
  // earlier call does not run; calls asked meanwhile wait for a later frame.
  std::erase_if(invokes, [](const Invocation& i) { return !i.target; });  // ran, cancelled or gone
  dueCalls.clear();
  for (size_t i = 0; i < invokes.size(); ++i)
    if (Time::frameCount >= invokes[i].dueFrame && invokes[i].due <= Time::time + kTimeEpsilon) dueCalls.push_back(i);
  const auto earlier = [&](size_t a, size_t b) {
    return invokes[a].due != invokes[b].due ? invokes[a].due < invokes[b].due : a < b;
  };
  if (!std::is_sorted(dueCalls.begin(), dueCalls.end(), earlier)) std::sort(dueCalls.begin(), dueCalls.end(), earlier);
  for (size_t i : dueCalls) {
    Component* c = invokes[i].target.get();
    if (!c) continue;
    const Method* m = invokes[i].method;
    invokes[i].target.Reset();  // ran: no longer pending, also inside the call
    m->call(*c, {});
  }

  const size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines[i];
    if (r.dead || Time::frameCount < r.wakeFrame || Time::time + kTimeEpsilon < r.wakeAt) continue;
    // Switching an object off or destroying it stops its routines; this catches any other way
    // an owner could have gone before its routine is resumed.
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      r.handle.destroy();
      r.handle = nullptr;
      r.dead = true;
      routinesEnded = true;
      continue;
    }
    Resume(i);
  }
  // The flag spares a second pass over a long list of waiting routines in a frame none ended.
  if (!routinesEnded) return;
  routinesEnded = false;
  // One pass unhooks every chain and keeps the live entries; the chains are rebuilt over those.
  size_t kept = 0;
  for (RoutineEntry& r : routines) {
    routineHead[r.ownerSlot] = 0;
    if (!r.dead) routines[kept++] = r;
  }
  routines.resize(kept);
  RelinkRoutines();
}

void World::ClearScheduler() {
  invokes.clear();
  for (auto& r : routines)
    if (r.handle) r.handle.destroy();
  routines.clear();
  routineHead.clear();
  routinesEnded = false;
}

}  // namespace gw
