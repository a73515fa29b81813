// The core's shared state: the loaded scenes, the tick list, pending starts and destruction,
// delayed calls, routines and systems. Only the core's own .cpp files include this.
#pragma once

#include <algorithm>
#include <mutex>

#include "engine/core/core.h"

namespace gw {

// Scaled-time comparisons allow this much rounding so a wait of 6 s ends on the frame where
// the summed frame times reach 6 s.
constexpr double kTimeEpsilon = 1e-6;

struct Invocation {
  Ref<Component> target;  // empty once the call ran or was cancelled
  const Method* method;
  double due;        // scaled time
  int64_t dueFrame;  // the frame after the one that asked, so a call of 0 s waits a frame
};

struct RoutineEntry {
  Ref<Component> owner;
  std::coroutine_handle<Routine::promise_type> handle;
  bool dead = false;
  bool running = false;      // inside its resume: stopping it frees it only once it suspends
  uint32_t ownerSlot = 0;    // the owner's handle slot, the key of its chain
  uint32_t nextOfOwner = 0;  // the owner's next routine + 1; 0 ends the chain
  // When it is due, copied from its promise at each wait, so the scheduler's pass over waiting
  // routines reads this list only.
  double wakeAt = 0;
  int64_t wakeFrame = 0;
};

struct World {
  static World& Get();

  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::vector<Scene*> liveScenes;  // scenes whose objects wake (active, persistent)

  std::vector<Component*> ticking;  // started, live components; nullptr marks a removed one
  size_t tickHoles = 0;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Component>> starting;  // the batch RunPendingStarts works on
  std::vector<RefBase> toDestroy;
  // Kept between frames so a large batch reuses their capacity; a batch started inside another
  // (a hook loading a scene at once) takes fresh ones.
  std::vector<RefBase> spareBatch;
  std::vector<Ref<GameObject>> spareEnded;
  std::vector<GameObject*> freeList;         // what the batch frees, subtrees included
  bool takingAhead = false;                  // the batch is taken as its hooks run
  std::vector<Transform*> shrinkingParents;  // survivors whose child lists lose members
  std::vector<Scene*> rootLists;             // scenes whose roots lose members
  int wakeSuspended = 0;

  std::vector<Invocation> invokes;
  std::vector<size_t> dueCalls;  // this frame's due invokes, as indices
  std::vector<RoutineEntry> routines;
  std::vector<uint32_t> routineHead;  // by owner slot: its first routine + 1, 0 for none
  bool routinesEnded = false;         // some entry is dead and waits for the sweep

  // By object handle slot: the place in its scene's owned list, and the marks of the batch
  // being freed. Side tables keep the public types lean and every lookup a single index.
  std::vector<uint32_t> ownedAt;
  std::vector<uint8_t> freeing;

  std::vector<System*> systems;
  std::vector<System*> systemsNow;  // the snapshot a frame step walks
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
  std::vector<std::function<void()>> draining;  // the work DrainQueue runs

  bool IsLive(const Scene* scene) const;
  bool CanWake(const GameObject& object) const;
  // The object or an ancestor is marked for destruction.
  static bool Marked(const GameObject& object);

  // Lifecycle transitions.
  void WakeTree(GameObject& object);
  void SleepTree(GameObject& object);
  void EnableNow(Component& c);
  void DisableNow(Component& c);
  // Its place in the tick list (holding it, or a hole), or nullptr.
  Component** TickSlot(const Component& c);
  void AddTick(Component& c);
  void RemoveTick(Component& c);
  void CompactTicks();
  void RunPendingStarts();
  // Runs routine `index` to its next wait; frees it when it ended or was stopped meanwhile.
  void Resume(size_t index);
  void StopRoutinesOf(const Component& c);
  // Links routine `index` into its owner's chain; RelinkRoutines rebuilds every chain after
  // the list was compacted.
  void LinkRoutine(size_t index);
  void RelinkRoutines();

  // Scene ownership: constant-time adding and removing through ownedAt.
  static void Own(Scene& scene, std::unique_ptr<GameObject> object);
  static std::unique_ptr<GameObject> Disown(GameObject& object);

  // Destruction. A batch runs every object's ending hooks first, then frees them together, so
  // each sibling list is compacted once however many of its members go.
  void EndObject(GameObject& object);
  // Marks `top` and its subtree for freeing with this batch.
  void TakeSubtree(GameObject& top);
  // Forgets what was taken ahead; whatever creates, frees, moves or reparents an object calls
  // it first.
  void DropTaken();
  void FreeTaken();
  void DestroyComponentNow(Component& c);
  void NotifyDestroy(GameObject& object);
  void FlushDestroyed();
  // Every object of the scene, hooks as for Destroy. The scene is unloading from then on:
  // nothing wakes there any more, so what the ending hooks make in it goes with it.
  void DestroyScene(Scene& scene);
  // Both scenes, at the end of an app run.
  void DestroyAll();
  // Moves `object` and its subtree to another scene's ownership.
  void MoveToScene(GameObject& object, Scene& to);

  bool ApplyLoad(const std::string& name);
  // Calls each system that is still added, over a snapshot of the list.
  template <class Call>
  void EachSystem(Call call);
  void RunScheduler();
  void ClearScheduler();
  void DrainQueue();
};

template <class Call>
void World::EachSystem(Call call) {
  systemsNow.assign(systems.begin(), systems.end());  // no allocation once it has grown
  for (System* s : systemsNow)
    if (std::find(systems.begin(), systems.end(), s) != systems.end()) call(*s);
}

}  // namespace gw
