// The app run: reset, the frame in its documented order, systems, statics and the main-thread queue.
#include <algorithm>
#include <utility>

#include "engine/core/world_internal.h"

namespace gw {
namespace {
// Drives the game over the one shared World. App::Frame advances the clocks, then calls systems
// and components in a fixed order, leaving marked destruction and requested scene loads to the
// end. MainThread::Post appends to a mutex-guarded queue that Frame drains right after input.
// App::Reset returns the same World to its starting state but keeps the registered systems and
// statics resets.
void EnsureScenes(World& w) {
  if (!w.active) {
    w.active = std::make_unique<Scene>();
    w.persistent = std::make_unique<Scene>();
    w.persistent->name = "DontDestroyOnLoad";
    w.liveScenes = {w.active.get(), w.persistent.get()};
  }
}

// Makes both scenes during static initialisation, so they exist before the first Reset or Frame.
struct Boot {
  Boot() { EnsureScenes(World::Get()); }
} boot;

template <class Hook>
void Tick(World& w, Hook hook) {
  // New entries join at the end and wait for the next pass; removed ones leave a hole.
  const size_t n = w.ticking.size();
  // Indexed, because a hook that adds an entry may reallocate the vector and invalidate iterators.
  for (size_t i = 0; i < n; ++i)
    if (Component* c = w.ticking[i]) (c->*hook)();
}
}  // namespace

void RegisterStaticsReset(std::function<void()> reset) { World::Get().staticsResets.push_back(std::move(reset)); }

void ResetStatics() {
  for (auto& reset : World::Get().staticsResets) reset();
}

void MainThread::Post(std::function<void()> work) {
  World& w = World::Get();
  std::lock_guard lock(w.queueMutex);
  w.queue.push_back(std::move(work));
}

void World::DrainQueue() {
  {
    std::lock_guard lock(queueMutex);
    draining.swap(queue);  // work posted meanwhile waits for the next frame
  }
  // Runs outside the lock, so a callback may itself call Post without deadlocking.
  for (auto& f : draining) f();
  // Must be empty before the next swap, or finished work would return to the queue and run again.
  draining.clear();
}

void App::AddSystem(System* system) {
  auto& list = World::Get().systems;
  if (std::find(list.begin(), list.end(), system) == list.end()) list.push_back(system);
}

void App::RemoveSystem(System* system) { std::erase(World::Get().systems, system); }
bool App::InFrame() { return World::Get().inFrame; }
void App::Quit() { World::Get().quit = true; }
bool App::QuitRequested() { return World::Get().quit; }

void App::Reset() {
  World& w = World::Get();
  EnsureScenes(w);
  w.DestroyAll();
  w.ClearScheduler();
  w.ticking.clear();
  w.tickHoles = 0;
  w.pendingStart.clear();
  w.toDestroy.clear();
  w.pendingLoad.clear();
  w.loadPending = false;
  w.quit = false;
  w.fixedAccumulator = 0;
  {
    std::lock_guard lock(w.queueMutex);
    w.queue.clear();
  }
  w.active->name.clear();
  w.active->buildIndex = -1;
  for (System* s : w.systems) s->Reset();
  Time::timeScale = 1;
  Time::deltaTime = Time::unscaledDeltaTime = 0;
  Time::fixedDeltaTime = 0.02f;
  Time::maximumDeltaTime = 1.0f / 3.0f;
  Time::time = Time::unscaledTime = Time::fixedTime = 0;
  Time::frameCount = 0;
  ResetStatics();
  // Last, so lines logged during the reset are dropped too.
  ClearLog();
}

void App::Frame(float unscaledSeconds) {
  World& w = World::Get();
  EnsureScenes(w);
  w.inFrame = true;
  ++Time::frameCount;
  Time::unscaledDeltaTime = unscaledSeconds;
  Time::unscaledTime += unscaledSeconds;
  // The cut comes before scaling: with the default maximum, a 0.5 s frame counts as 0.333 s, or
  // 0.667 s at timeScale 2.
  const double scaled = double(std::min(unscaledSeconds, Time::maximumDeltaTime)) * double(Time::timeScale);
  Time::time += scaled;
  Time::deltaTime = float(scaled);

  // 1. input, then work posted by other threads
  w.EachSystem([](System& s) { s.Input(); });
  w.DrainQueue();
  // 2. Start for what is due
  w.RunPendingStarts();
  // 3. fixed steps owed
  w.fixedAccumulator += scaled;
  const double fixed = Time::fixedDeltaTime;
  // With steps of 0.02, a scaled 0.05 s runs two and carries about 0.01 over. The epsilon absorbs
  // rounding just short of a step; a zero step would otherwise loop forever.
  while (fixed > 0 && w.fixedAccumulator + kTimeEpsilon >= fixed) {
    w.fixedAccumulator -= fixed;
    Time::fixedTime += fixed;
    Time::deltaTime = float(fixed);
    Tick(w, &Component::FixedUpdate);
    w.EachSystem([&](System& s) { s.FixedStep(float(fixed)); });
    w.RunPendingStarts();
  }
  Time::deltaTime = float(scaled);
  // 4. Update
  Tick(w, &Component::Update);
  // 5. delayed calls and routines
  w.RunScheduler();
  // 6. tweens
  w.EachSystem([&](System& s) { s.AfterScheduler(float(scaled)); });
  // 7. LateUpdate;  8. render
  Tick(w, &Component::LateUpdate);
  w.EachSystem([](System& s) { s.Render(); });
  // 9. end of frame
  w.FlushDestroyed();
  if (w.loadPending) {
    // Cleared before ApplyLoad, so a request made during the load is not wiped.
    w.loadPending = false;
    w.ApplyLoad(std::exchange(w.pendingLoad, {}));
  }
  w.CompactTicks();
  w.EachSystem([](System& s) { s.EndOfFrame(); });
  w.inFrame = false;
}

}  // namespace gw
