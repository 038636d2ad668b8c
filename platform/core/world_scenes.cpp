/*
 * Turns registered scene builders into live scenes and takes the old ones down. A load request
 * either runs at once or waits in m_pendingLoads until StepPendingLoads finds it due; both routes
 * end in Activate. Activate tears down the open scenes for a Single load, runs the builder with
 * m_buildingScene pointing at the new scene, then gives the new objects their creation pass.
 * Scenes taken down move to m_deadScenes with their objects still allocated. The SceneManager
 * functions at the end work on the current World.
 */
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : m_objects)
    if (go->IsAlive() && !go->transform().parent()) roots.push_back(go.get());
  return roots;
}

// Registering a name again replaces its builder, and a load already waiting under that name will
// use the new one.
void World::RegisterScene(std::string name, SceneBuilder builder) {
  m_sceneSources[std::move(name)] = std::move(builder);
}

bool World::HasSceneSource(std::string_view name) const {
  return m_sceneSources.count(std::string(name)) > 0;
}

void World::SetBuildList(std::vector<std::string> names) {
  m_buildList = std::move(names);
}

// An index outside the list gives an empty name, which the SceneManager callers test for.
std::string World::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) return {};
  return m_buildList[static_cast<std::size_t>(buildIndex)];
}

Scene& World::NewScene(std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->name = std::move(name);
  scene->handle = m_nextSceneHandle++;
  // The first match counts if a name is listed twice. With a list of "Menu", "Level1", the scene
  // "Level1" gets index 1, and a name not listed gets -1.
  auto it = std::find(m_buildList.begin(), m_buildList.end(), scene->name);
  scene->buildIndex = it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
  // The scene lives on the heap, so this reference stays good when m_scenes grows or the pointer
  // to it moves.
  Scene& ref = *scene;
  m_scenes.push_back(std::move(scene));
  return ref;
}

Scene& World::LoadSceneNow(std::string name, const SceneBuilder& builder, LoadSceneMode mode) {
  return Activate(name, builder, mode);
}

std::shared_ptr<AsyncOperation> World::RequestLoad(std::string name, LoadSceneMode mode,
                                                   bool async) {
  auto op = std::make_shared<AsyncOperation>();
  // An unknown name still yields an operation, already done and carrying the error, so the caller
  // can wait on it without a null check.
  if (!HasSceneSource(name)) {
    op->m_error = "Scene '" + name +
                  "' couldn't be loaded because it is not in the build list or the content";
    Log::Error(op->m_error);
    op->m_done = true;
    return op;
  }
  if (async && m_loadFrames == 0) {
    // A copy is run, because the builder may itself call RegisterScene and replace the stored
    // function while it is executing.
    SceneBuilder builder = m_sceneSources[name];
    Activate(name, builder, mode);
    op->m_progress = 1;
    op->m_done = true;
    return op;
  }
  // The caller and the queue share op. A load that isn't async gets zero frames to wait, so it
  // activates at the first step of a later frame.
  m_pendingLoads.push_back(
      {std::move(name), mode, op, async ? m_loadFrames : 0, m_loadFrames, async, m_frameCount});
  return op;
}

void World::StepPendingLoads() {
  for (std::size_t i = 0; i < m_pendingLoads.size();) {
    PendingLoad& p = m_pendingLoads[i];
    // A request made during this frame waits for the next one, including one that a builder or
    // hook adds while this loop runs.
    if (p.requestFrame == m_frameCount) {
      ++i;
      continue;
    }
    if (p.framesLeft > 0) {
      // With totalFrames 3, the steps report 0.3, 0.6 and 0.9, and the following step activates
      // the scene. Progress reaches 1 only after activation.
      int k = p.totalFrames - p.framesLeft + 1;
      p.op->m_progress = 0.9f * static_cast<float>(k) / static_cast<float>(p.totalFrames);
      --p.framesLeft;
      ++i;
      continue;
    }
    // The entry leaves the queue before any builder runs: a load requested from inside Activate
    // may reallocate m_pendingLoads and leave p dangling. After the erase, index i already holds
    // the next entry, so it isn't advanced.
    PendingLoad load = std::move(p);
    m_pendingLoads.erase(m_pendingLoads.begin() + static_cast<std::ptrdiff_t>(i));
    auto source = m_sceneSources.find(load.name);
    if (source == m_sceneSources.end()) {
      load.op->m_error = "Scene '" + load.name + "' is no longer available";
      Log::Error(load.op->m_error);
      load.op->m_done = true;
      continue;
    }
    SceneBuilder builder = source->second;
    Activate(load.name, builder, load.mode);
    load.op->m_progress = 1;
    load.op->m_done = true;
  }
}

void World::TearDownForSingleLoad() {
  // The passes below walk this list, not the scenes, so hooks that create objects can't upset the
  // iteration.
  std::vector<GameObject*> objects;
  for (const auto& s : m_scenes)
    for (const auto& go : s->m_objects)
      if (go->IsAlive()) objects.push_back(go.get());
  if (m_reverseOrder) std::reverse(objects.begin(), objects.end());
  // Components are reached by index and the size is read again each time, since a hook may add one
  // and reallocate the vector. Liveness is tested at each turn because an earlier hook may have
  // ended this behaviour.
  auto eachBehaviour = [&](auto&& f) {
    for (GameObject* go : objects)
      for (std::size_t i = 0; i < go->m_components.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get()))
          if (b->IsAlive()) f(*b);
  };
  // Peers still read live to one another through both passes.
  eachBehaviour([&](Behaviour& b) { DisableBehaviour(b); });
  // A behaviour that never awoke gets no OnDestroy.
  eachBehaviour([&](Behaviour& b) {
    if (b.m_awoken) GuardedCall(&b, "OnDestroy", [&] { b.OnDestroy(); });
  });
  for (GameObject* go : objects) {
    go->MarkDead();
    for (const auto& c : go->m_components) {
      c->MarkDead();
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopOwnedWork(*b);
    }
  }
  // The behaviour list keeps its dead entries until the end of the frame: a load activated
  // inside a frame hook must not shift the pass that is running.
  for (auto& s : m_scenes) {
    // Ownership moves instead of ending, so a hook still running in one of these objects doesn't
    // return into freed memory. With isLoaded false, SetActiveScene refuses the old scene.
    s->isLoaded = false;
    m_deadScenes.push_back(std::move(s));
  }
  // The loop left null pointers here, which later walks over m_scenes would dereference.
  m_scenes.clear();
  m_activeScene = nullptr;
  m_pendingFree = true;
}

Scene& World::Activate(const std::string& name, const SceneBuilder& builder, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) TearDownForSingleLoad();
  Scene& scene = NewScene(name);
  // Saved and restored so that a builder which activates another scene gets its own scene back as
  // the building one afterwards.
  Scene* previousBuilding = m_buildingScene;
  m_buildingScene = &scene;
  // What the builder made before it failed stays, and gets its creation hooks like the rest.
  if (builder) GuardedCall(nullptr, "the builder of scene '" + name + "'", builder);
  m_buildingScene = previousBuilding;
  scene.isLoaded = true;
  // An additive load takes over as active scene only when there is none. This is settled before
  // the creation pass, so creation hooks already see the result.
  if (mode == LoadSceneMode::Single || !m_activeScene) m_activeScene = &scene;
  RunCreationPass(scene);
  return scene;
}

// Works from a copy, since creation hooks may add objects to the scene. Liveness and m_initialized
// are checked at each object's turn, because an earlier hook may have destroyed or initialized it.
void World::RunCreationPass(Scene& scene) {
  std::vector<GameObject*> order;
  for (const auto& go : scene.m_objects) order.push_back(go.get());
  if (m_reverseOrder) std::reverse(order.begin(), order.end());
  for (GameObject* go : order)
    if (go->IsAlive() && !go->m_initialized) InitializeObject(*go);
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  World::Current().RequestLoad(std::string(name), mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  World& w = World::Current();
  std::string name = w.SceneNameAt(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: not in the build list");
    return;
  }
  w.RequestLoad(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  return World::Current().RequestLoad(std::string(name), mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  World& w = World::Current();
  std::string name = w.SceneNameAt(buildIndex);
  // The caller needs an operation back even for a bad index, so 7 becomes the name "#7" and
  // RequestLoad reports it as it would any unknown scene.
  if (name.empty()) name = "#" + std::to_string(buildIndex);
  return w.RequestLoad(name, mode, true);
}

Scene* SceneManager::GetActiveScene() {
  return World::Current().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded) return false;
  World::Current().SetActiveScene(scene);
  return true;
}

int SceneManager::sceneCount() {
  return static_cast<int>(World::Current().Scenes().size());
}

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = World::Current().Scenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index)].get();
}

// Scenes loaded additively can share a name; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : World::Current().Scenes())
    if (s->name == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(World::Current().BuildList().size());
}
