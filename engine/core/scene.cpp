// The scene manager: the build list, deferred loads by name or index, and staged building.
#include <algorithm>

#include "engine/core/world_internal.h"

namespace gw {

GameObject* SceneManager::CreateStaged(Scene& scene, std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = std::move(name);
  auto t = std::make_unique<Transform>();
  t->owner_ = go;
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  World::Own(scene, std::move(owned));
  Transform::HierarchyChanged();
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    scene.roots_.push_back(go);
  }
  return go;
}

void SceneManager::LoadScene(const std::string& name) {
  World& w = World::Get();
  w.pendingLoad = name;
  w.loadPending = true;
}

void SceneManager::LoadScene(int buildIndex) {
  const auto& list = World::Get().buildList;
  if (buildIndex < 0 || size_t(buildIndex) >= list.size()) {
    LogError("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(list[size_t(buildIndex)]);
}

void SceneManager::ReloadScene() { LoadScene(GetActiveScene().name); }

bool SceneManager::LoadSceneNow(const std::string& name) { return World::Get().ApplyLoad(name); }

Scene& SceneManager::GetActiveScene() { return *World::Get().active; }

void SceneManager::SetBuildList(std::vector<std::string> names) { World::Get().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return World::Get().buildList; }
void SceneManager::SetSceneBuilder(SceneBuilder builder) { World::Get().builder = std::move(builder); }
bool SceneManager::HasPendingLoad() { return World::Get().loadPending; }

bool World::ApplyLoad(const std::string& name) {
  if (!builder) {
    LogError("LoadScene: no scene builder is set; cannot load \"" + name + "\"");
    return false;
  }
  auto staged = std::make_unique<Scene>();
  staged->name = name;
  const auto it = std::find(buildList.begin(), buildList.end(), name);
  staged->buildIndex = it == buildList.end() ? -1 : int(it - buildList.begin());
  if (!builder(name, *staged)) {
    LogError("LoadScene: scene \"" + name + "\" was not loaded; \"" + active->name + "\" stays");
    return false;
  }
  DestroyScene(*active);
  FlushDestroyed();
  std::replace(liveScenes.begin(), liveScenes.end(), active.get(), staged.get());
  active = std::move(staged);
  // Every root of the file wakes, also one an earlier Awake moved to the persistent set or
  // under another object.
  const std::vector<Ref<GameObject>> roots(active->roots_.begin(), active->roots_.end());
  for (const auto& root : roots)
    if (GameObject* go = root.get()) WakeTree(*go);
  // The load ends the frame: what its Awake calls destroyed goes now, before anything starts.
  FlushDestroyed();
  return true;
}

}  // namespace gw
