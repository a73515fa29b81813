// The core's shared state: the loaded scenes, the tick list, pending starts and destruction,
// delayed calls, routines and systems. Only the core's own .cpp files include this.
#pragma once

#include <mutex>

#include "engine/core/core.h"

namespace gw {

// Scaled-time comparisons allow this much rounding so a wait of 6 s ends on the frame where
// the summed frame times reach 6 s.
constexpr double kTimeEpsilon = 1e-6;

struct Invocation {
  Ref<Component> target;
  const Method* method;
  double due;
  uint64_t order;
};

struct RoutineEntry {
  Ref<Component> owner;
  std::coroutine_handle<Routine::promise_type> handle;
  bool dead = false;
};

struct World {
  static World& Get();

  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<Scene*> liveScenes;  // scenes whose objects wake (active, persistent)

  std::vector<Component*> ticking;  // started, live components; nullptr marks a removed one
  size_t tickHoles = 0;
  std::vector<Ref<Component>> pendingStart;
  std::vector<RefBase> toDestroy;
  int wakeSuspended = 0;

  std::vector<Invocation> invokes;
  uint64_t invokeOrder = 0;
  std::vector<RoutineEntry> routines;
  std::coroutine_handle<Routine::promise_type> runningRoutine;

  std::vector<System*> systems;
  std::vector<std::function<void()>> staticsResets;
  SceneBuilder builder;
  std::vector<std::string> buildList;
  std::string pendingLoad;
  bool loadPending = false;
  bool inFrame = false;
  bool quit = false;
  double fixedAccumulator = 0;

  std::mutex queueMutex;
  std::vector<std::function<void()>> queue;

  bool IsLive(const Scene* scene) const;
  bool CanWake(const GameObject& object) const;

  // Lifecycle transitions.
  void WakeTree(GameObject& object);
  void SleepTree(GameObject& object);
  void EnableNow(Component& c);
  void DisableNow(Component& c);
  void AddTick(Component& c);
  void RemoveTick(Component& c);
  void CompactTicks();
  void RunPendingStarts();
  void StopRoutinesOf(const Component& c);

  // Destruction.
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void NotifyDestroy(GameObject& object);
  void Detach(GameObject& object);
  void FlushDestroyed();
  void DestroyScene(Scene& scene);
  // Moves `object` and its subtree to another scene's ownership.
  void MoveToScene(GameObject& object, Scene& to);

  bool ApplyLoad(const std::string& name);
  void RunScheduler();
  void ClearScheduler();
  void DrainQueue();
};

}  // namespace gw
