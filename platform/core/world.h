#pragma once
// The engine instance: scenes, clocks, the frame loop, routines, delayed calls, services.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"

struct MethodInfo;

class RandomSource;
class PreferenceStore;
class SavePackageStore;

// Facilities register work at these points of the frame (World::Tick lists where each runs).
// Physics runs right after the FixedUpdate of each fixed step, AfterPhysics right after it (what
// must see the bodies where the step put them, such as a fixed-update camera brain).
enum class FramePhase {
  Physics,
  AfterPhysics,
  Input,
  Tweens,
  Navigation,
  Animation,
  Timeline,
  Camera,
  Audio,
  Count
};

struct WorldOptions {
  // Empty: a fresh temporary folder, removed with the World.
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;
  std::uint32_t seed = 1;
};

// A facility owned by the World, made on first use and destroyed with it.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

// The one way to reach a facility S of the live World from anywhere: derive S from
// WorldServiceOf<S> (S is built from a World&). Both read null when no World is live, so designer
// set-up that runs without one is skipped instead of crashing.
template <class S>
class WorldServiceOf : public WorldService {
 public:
  // The live World's S, made on first use.
  static S* Current();
  // The live World's S only if something made it already; for callers that must not create it
  // (removal from a facility, reads with a default).
  static S* Existing();
};

class World {
 public:
  using SceneBuilder = std::function<void()>;

  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The live World. Calling it with none alive is a programming error.
  static World& Current();
  static World* CurrentOrNull();

  // ---- Frame loop
  void Tick(double dt);
  void RunFor(double seconds, double frame = 1.0 / 60.0);
  void RunFrames(int frames, double frame = 1.0 / 60.0);
  void SetReverseOrder(bool reverse) { m_reverseOrder = reverse; }
  bool ReverseOrder() const { return m_reverseOrder; }
  void AddPhaseHook(FramePhase phase, std::function<void()> hook);

  // ---- Scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasSceneSource(std::string_view name) const;
  void SetBuildList(std::vector<std::string> names);
  const std::vector<std::string>& BuildList() const { return m_buildList; }
  void SetLoadFrames(int frames) { m_loadFrames = frames < 0 ? 0 : frames; }
  int LoadFrames() const { return m_loadFrames; }
  // Builds and activates a scene at once (tests and the program's first scene).
  Scene& LoadSceneNow(std::string name, const SceneBuilder& builder,
                      LoadSceneMode mode = LoadSceneMode::Additive);
  // Requests through SceneManager land here.
  std::shared_ptr<AsyncOperation> RequestLoad(std::string name, LoadSceneMode mode, bool async);
  std::string SceneNameAt(int buildIndex) const;
  Scene* ActiveScene() const { return m_activeScene; }
  void SetActiveScene(Scene* s) { m_activeScene = s; }
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_scenes; }

  // ---- Objects
  GameObject* CreateGameObject(std::string name, Transform* parent);
  void Destroy(Object* o);
  void DontDestroyOnLoad(GameObject& go);
  // Every live object in search order: scenes in load order, kept objects last.
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& s : m_scenes)
      for (const auto& go : s->m_objects)
        if (go->IsAlive()) f(*go);
    for (const auto& go : m_dontDestroy->m_objects)
      if (go->IsAlive()) f(*go);
  }

  // ---- Routines and delayed calls
  RoutineScheduler& Routines() { return m_routines; }
  void AddDelayedCall(Behaviour& owner, std::string_view method, double delay, double repeat);
  void CancelDelayedCalls(const Behaviour& owner, std::string_view method, bool all);
  bool HasDelayedCall(const Behaviour& owner, std::string_view method, bool all) const;

  // ---- Clocks
  double DeltaTime() const { return m_inFixedStep ? fixedDeltaTime : m_deltaTime; }
  double UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
  double TimeScale() const { return m_timeScale; }
  void SetTimeScale(double scale);
  double GameTime() const { return m_inFixedStep ? m_fixedTime : m_time; }
  double UnscaledTime() const { return m_unscaledTime; }
  double FixedTime() const { return m_fixedTime; }
  std::int64_t FrameCount() const { return m_frameCount; }
  std::int64_t FixedStepCount() const { return m_fixedStepCount; }
  int targetFrameRate = -1;
  static constexpr double fixedDeltaTime = 0.02;
  static constexpr double maximumDeltaTime = 1.0 / 3.0;

  // ---- Folders, random source, main-thread queue
  const std::filesystem::path& DataFolder() const { return m_dataFolder; }
  const std::filesystem::path& ContentFolder() const { return m_contentFolder; }
  RandomSource& Random() { return *m_random; }
  PreferenceStore& Preferences() { return *m_preferences; }
  SavePackageStore& SavePackageFile() { return *m_savePackage; }
  void Post(std::function<void()> work);

  // ---- Services: with a World in hand, Service<S>() makes S on first use, FindService<S>()
  // never does. Elsewhere, S::Current() and S::Existing() (WorldServiceOf) do the same.
  template <class S>
  S& Service() {
    auto key = std::type_index(typeid(S));
    auto it = m_serviceIndex.find(key);
    if (it != m_serviceIndex.end()) return static_cast<S&>(*m_services[it->second]);
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    m_serviceIndex[key] = m_services.size();
    m_services.push_back(std::move(service));
    return ref;
  }
  template <class S>
  S* FindService() {
    auto it = m_serviceIndex.find(std::type_index(typeid(S)));
    return it == m_serviceIndex.end() ? nullptr : static_cast<S*>(m_services[it->second].get());
  }

  // ---- Called by objects and components
  void OnComponentAdded(GameObject& go, Component& c);
  void OnActiveChanged(GameObject& go);
  void OnParentChanged(GameObject& go);
  void OnEnabledChanged(Behaviour& b);
  int RootIndexOf(const GameObject& go) const;
  void SetRootIndex(GameObject& go, int index);

 private:
  // The constructor's work once this World is the live one.
  void Open(WorldOptions options);
  struct DelayedCall {
    Ref<Behaviour> owner;
    const Behaviour* ownerIdentity;
    std::string method;
    const MethodInfo* info;
    double delay;
    double repeat;  // < 0: once
    double elapsed = 0;
    std::int64_t startFrame;
    bool cancelled = false;
  };
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
    int totalFrames;
    bool async;
    std::int64_t requestFrame;
  };

  void StepPendingLoads();
  Scene& Activate(const std::string& name, const SceneBuilder& builder, LoadSceneMode mode);
  void TearDownForSingleLoad();
  void RunCreationPass(Scene& scene);
  void InitializeObject(GameObject& go);
  // The one wake-and-enable step of every creation path: Awake once, then OnEnable, each only
  // while the object is still alive and active (a hook may hide or destroy it).
  void WakeAndEnable(Behaviour& b);
  void RunStartPass();
  void RunFixedSteps();
  // Update, FixedUpdate or LateUpdate of every started, active and enabled behaviour.
  void RunBehaviourPass(void (Behaviour::*hook)(), const char* name);
  void RunPhase(FramePhase phase);
  void RunDelayedCalls();
  void DrainMainThreadQueue();
  void FreeDestroyed();
  // Sets activeInHierarchy over the part of the tree the change reaches; returns those objects.
  std::vector<GameObject*> FlipActiveInHierarchy(GameObject& root, bool active);
  void ActivateTree(GameObject& go);
  void DeactivateTree(GameObject& go);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void StopOwnedWork(const Behaviour& b);
  void DestroyGameObject(GameObject& go);
  void DestroyComponent(Component& c);
  void MoveToScene(GameObject& go, Scene& scene);
  std::unique_ptr<GameObject> TakeFromScene(GameObject& go);
  Scene& NewScene(std::string name);
  std::vector<GameObject*> Subtree(GameObject& root) const;

  std::filesystem::path m_dataFolder;
  std::filesystem::path m_contentFolder;
  bool m_ownsDataFolder = false;
  std::unique_ptr<RandomSource> m_random;
  std::unique_ptr<PreferenceStore> m_preferences;
  std::unique_ptr<SavePackageStore> m_savePackage;

  std::vector<std::unique_ptr<Scene>> m_scenes;
  std::unique_ptr<Scene> m_dontDestroy;
  Scene* m_activeScene = nullptr;
  Scene* m_buildingScene = nullptr;
  int m_nextSceneHandle = 1;
  std::unordered_map<std::string, SceneBuilder> m_sceneSources;
  std::vector<std::string> m_buildList;
  std::vector<PendingLoad> m_pendingLoads;
  int m_loadFrames = 2;

  std::vector<Behaviour*> m_behaviours;  // creation order
  std::vector<Ref<Behaviour>> m_startQueue;
  std::vector<Ref<Behaviour>> m_startBatch;
  std::vector<std::unique_ptr<Scene>> m_deadScenes;
  bool m_pendingFree = false;
  int m_runningPasses = 0;  // behaviour passes under way; the list may shrink only at zero
  bool m_ticking = false;

  RoutineScheduler m_routines;
  std::vector<DelayedCall> m_delayedCalls;
  bool m_reverseOrder = false;

  // A deque, so a hook that adds hooks (a facility made on first use) does not move itself.
  std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(FramePhase::Count)>
      m_phaseHooks;
  std::vector<std::unique_ptr<WorldService>> m_services;
  std::unordered_map<std::type_index, std::size_t> m_serviceIndex;

  std::mutex m_queueMutex;
  std::vector<std::function<void()>> m_queue;
  std::vector<std::function<void()>> m_queueDrain;

  double m_deltaTime = 0;
  double m_unscaledDeltaTime = 0;
  double m_timeScale = 1;
  double m_time = 0;
  double m_unscaledTime = 0;
  double m_fixedTime = 0;
  double m_fixedAccumulator = 0;
  std::int64_t m_frameCount = 0;
  std::int64_t m_fixedStepCount = 0;
  bool m_inFixedStep = false;
};

template <class S>
S* WorldServiceOf<S>::Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<S>() : nullptr;
}

template <class S>
S* WorldServiceOf<S>::Existing() {
  World* w = World::CurrentOrNull();
  return w ? w->FindService<S>() : nullptr;
}

// ---- Engine-wide calls on the current World.

void Destroy(Object* o);
inline void Destroy(Object& o) {
  Destroy(&o);
}
void DontDestroyOnLoad(GameObject* go);

// First live component of type T on an active object, in load order, kept objects last.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (found || (!includeInactive && !go.activeInHierarchy())) return;
    found = go.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}
