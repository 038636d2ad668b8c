/*
 * Runs the engine instance: it opens and closes the one live World, drives each frame, and moves
 * objects through waking, enabling, starting, hiding and destruction. Tick calls the phases in a
 * fixed order on the main thread; other threads hand work over through a locked queue. Destroying
 * only marks objects dead and runs their hooks, while FreeDestroyed releases the memory at the end
 * of the frame, so raw pointers held by running passes stay usable. User hooks can re-enter much
 * of this code, so state flags are set before a hook is called and checked again after it.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/persistence/preferences.h"
#include "platform/persistence/save_package.h"

namespace {
// Set by the main thread as Worlds come and go, read from any thread: atomic.
std::atomic<World*> g_current{nullptr};
// Guards changes of g_current. MainThread::Post holds it while queuing, so a World cannot finish
// its destructor between the pointer being read and the work being stored.
std::mutex g_currentMutex;
std::atomic<std::thread::id> g_mainThread;

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvelle-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
  return pattern;
}

template <class F>
void ForEachBehaviour(GameObject& go, F&& f) {
  // Indexed, with the size read again each turn, because a hook may add a component and reallocate
  // the vector under an iterator.
  for (std::size_t i = 0; i < go.components().size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(go.components()[i].get())) f(*b);
}
}  // namespace

World::World(WorldOptions options) {
  {
    std::lock_guard lock(g_currentMutex);
    // Thrown before the try block below, so a refused second World leaves the live one and its
    // bindings untouched.
    if (g_current) throw std::logic_error("Only one World may be live at a time");
    g_current = this;
    g_mainThread = std::this_thread::get_id();
  }
  // A constructor that throws never gets its destructor run, so the global bindings must be undone
  // here by hand.
  try {
    Open(std::move(options));
  } catch (...) {
    // A World that could not open is not live: the next one must be able to start.
    Random::SetSource(nullptr);
    PlayerPrefs::Bind(nullptr);
    SavePackage::Bind(nullptr);
    std::lock_guard lock(g_currentMutex);
    g_current = nullptr;
    throw;
  }
}

void World::Open(WorldOptions options) {
  if (options.dataFolder.empty()) {
    m_dataFolder = MakeTemporaryFolder();
    m_ownsDataFolder = true;
  } else {
    m_dataFolder = std::move(options.dataFolder);
    std::error_code ec;
    std::filesystem::create_directories(m_dataFolder, ec);
  }
  m_contentFolder = std::move(options.contentFolder);
  m_random = std::make_unique<SeededRandom>(options.seed);
  Random::SetSource(m_random.get());
  m_preferences = std::make_unique<PreferenceStore>(m_dataFolder / "prefs.json");
  m_savePackage = std::make_unique<SavePackageStore>(m_dataFolder / "save.json");
  PlayerPrefs::Bind(m_preferences.get());
  SavePackage::Bind(m_savePackage.get());
  m_dontDestroy = std::make_unique<Scene>();
  m_dontDestroy->name = "DontDestroyOnLoad";
  m_dontDestroy->isLoaded = true;
  // The kept-objects scene takes handle 1. It lives outside m_scenes, which is why walks over all
  // scenes must visit it separately.
  m_dontDestroy->handle = m_nextSceneHandle++;
  m_activeScene = &NewScene("Untitled");
  m_activeScene->isLoaded = true;
}

World::~World() {
  // The end of a World runs no hooks: what tests and the program still hold may already be gone.
  std::vector<GameObject*> all;
  ForEachObject([&](GameObject& go) { all.push_back(&go); });
  // Marks everything dead first, so that whatever is torn down below finds no live object.
  for (GameObject* go : all) {
    go->MarkDead();
    for (const auto& c : go->components()) c->MarkDead();
  }
  m_routines.StopAll();
  m_delayedCalls.clear();
  m_startQueue.clear();
  m_behaviours.clear();
  m_scenes.clear();
  m_dontDestroy.reset();
  m_deadScenes.clear();
  while (!m_services.empty()) m_services.pop_back();
  m_serviceIndex.clear();  // the quit save below may still look a service up
  Random::SetSource(nullptr);
  // Runs while g_current still points here, since saving may need the live World.
  m_preferences->Save();  // preferences are also saved at quit
  PlayerPrefs::Bind(nullptr);
  SavePackage::Bind(nullptr);
  {
    std::lock_guard lock(g_currentMutex);
    g_current = nullptr;
  }
  // Only a folder made by Open is removed; one supplied by the caller stays.
  if (m_ownsDataFolder) {
    std::error_code ec;
    std::filesystem::remove_all(m_dataFolder, ec);
  }
}

World& World::Current() {
  World* w = g_current.load();
  if (!w) throw std::logic_error("No World is live");
  return *w;
}

World* World::CurrentOrNull() {
  return g_current;
}

// ---------------------------------------------------------------- frame loop

// One frame, in eleven steps:
//   1. the clocks advance, and completed scene loads activate;
//   2. Start of the components enabled since the last start phase;
//   3. the fixed steps the scaled time owes, each: FixedUpdate, physics, the after-physics phase
//      (a fixed-update camera brain), routines waiting for a fixed step;
//   4. work posted from other threads, then input is sampled (pointer events on colliders);
//   5. Update;
//   6. routines resumed, delayed calls due, tweens advanced;
//   7. navigation agents move;
//   8. animators advance (state behaviours, animation events, OnAnimatorMove);
//   9. LateUpdate;
//  10. timeline directors evaluate, camera brains update; audio sources advance;
//  11. end of frame: routines waiting for it resume, destroyed objects are freed.
void World::Tick(double dt) {
  // Frames do not nest: an inner Tick would advance the clocks and free objects that the outer
  // frame's passes still point to.
  assert(!m_ticking && "Tick called from inside a frame");
  m_ticking = true;
  // 1
  if (!(dt >= 0)) dt = 0;
  ++m_frameCount;
  // The unscaled clocks take the whole step, while the scaled one is capped before scaling. A dt
  // of 1.0 at scale 2 gives unscaled 1.0 but scaled 1/3 * 2, about 0.667. A negative or NaN dt has
  // already become 0.
  m_unscaledDeltaTime = dt;
  m_unscaledTime += dt;
  m_deltaTime = std::min(dt, maximumDeltaTime) * m_timeScale;
  m_time += m_deltaTime;
  // Comes before the start pass, so components enabled by a scene activated here get Start in this
  // same frame.
  StepPendingLoads();
  // 2
  RunStartPass();
  // 3
  RunFixedSteps();
  // 4
  DrainMainThreadQueue();
  RunPhase(FramePhase::Input);
  // 5
  RunBehaviourPass(&Behaviour::Update, "Update");
  // 6
  m_routines.ResumeFrameWaits();
  RunDelayedCalls();
  RunPhase(FramePhase::Tweens);
  // 7
  RunPhase(FramePhase::Navigation);
  // 8
  RunPhase(FramePhase::Animation);
  // 9
  RunBehaviourPass(&Behaviour::LateUpdate, "LateUpdate");
  // 10
  RunPhase(FramePhase::Timeline);
  RunPhase(FramePhase::Camera);
  RunPhase(FramePhase::Audio);
  // 11
  m_routines.ResumeEndOfFrameWaits();
  // Last, so an object destroyed anywhere in the frame keeps its memory until every phase is over.
  FreeDestroyed();
  m_ticking = false;
}

void World::RunFor(double seconds, double frame) {
  // Rounds to the nearest whole number of frames: 0.02 s at 1/60 is 1.2 frames and runs one.
  int frames = static_cast<int>(seconds / frame + 0.5);
  RunFrames(frames, frame);
}

void World::RunFrames(int frames, double frame) {
  for (int i = 0; i < frames; ++i) Tick(frame);
}

void World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  m_phaseHooks[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void World::RunPhase(FramePhase phase) {
  auto& hooks = m_phaseHooks[static_cast<std::size_t>(phase)];
  // The size is read again each turn, so a hook registered for this phase while it runs is still
  // called in the same run.
  for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void World::RunStartPass() {
  // Repeats until the queue stays empty: a Start that enables further components queues them for
  // another batch in this pass. Swapping keeps the batch being walked apart from the queue that
  // grows.
  while (!m_startQueue.empty()) {
    m_startBatch.swap(m_startQueue);
    if (m_reverseOrder) std::reverse(m_startBatch.begin(), m_startBatch.end());
    for (const Ref<Behaviour>& r : m_startBatch) {
      Behaviour* b = r.get();
      if (!b) continue;
      assert(b->m_startQueued && !b->m_started && "a start-queue entry is queued and unstarted");
      // Cleared before the enabled check, so a component disabled before its Start can be queued
      // again when it is next enabled.
      b->m_startQueued = false;
      if (!b->m_activeEnabled) continue;
      b->m_started = true;
      GuardedCall(b, "Start", [b] { b->Start(); });
    }
    m_startBatch.clear();
  }
}

void World::RunFixedSteps() {
  m_fixedAccumulator += m_deltaTime;
  // Spends the scaled time in steps of 0.02 and carries the rest over: 0.05 runs two steps and
  // leaves 0.01. The small margin keeps rounding from delaying a step that is due. The frame cap
  // bounds the loop, at scale 1 to about 17 steps.
  while (m_fixedAccumulator >= fixedDeltaTime - 1e-9) {
    m_fixedAccumulator -= fixedDeltaTime;
    ++m_fixedStepCount;
    m_fixedTime += fixedDeltaTime;
    // While set, DeltaTime and GameTime report the fixed clock, so hooks and routines resumed in
    // the step see fixed values.
    m_inFixedStep = true;
    RunBehaviourPass(&Behaviour::FixedUpdate, "FixedUpdate");
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::AfterPhysics);
    m_routines.ResumeFixedStepWaits();
    m_inFixedStep = false;
  }
}

void World::RunBehaviourPass(void (Behaviour::*hook)(), const char* name) {
  // The list only grows during the frame (dead entries are dropped at its end), so indices stay
  // put. Entries added during the pass are not started yet and would be skipped anyway.
  const std::size_t n = m_behaviours.size();
  ++m_runningPasses;
  for (std::size_t k = 0; k < n; ++k) {
    // In reverse order with n = 3, k = 0 picks index 2. Outcomes that differ between the two
    // directions show a dependence on creation order.
    Behaviour* b = m_behaviours[m_reverseOrder ? n - 1 - k : k];
    // Every way to die disables first, so the life token need not be read here.
    assert((b->IsAlive() || !b->m_activeEnabled) && "a dead behaviour still reads enabled");
    // Read at each entry's turn, so a behaviour disabled by an earlier hook is skipped in this
    // same pass.
    if (!b->m_started || !b->m_activeEnabled) continue;
    GuardedCall(b, name, [b, hook] { (b->*hook)(); });
  }
  --m_runningPasses;
  assert(m_behaviours.size() >= n && "the behaviour list shrank during a pass");
}

void World::SetTimeScale(double scale) {
  // Written so that NaN is refused too. Zero is allowed: frames go on, but scaled time stands
  // still and no new fixed steps fall due. A new scale takes effect when the next Tick computes
  // its step.
  if (!(scale >= 0)) {
    Log::Error("Time scale can't be negative (" + std::to_string(scale) + "); it stays " +
               std::to_string(m_timeScale));
    return;
  }
  m_timeScale = scale;
}

// ---------------------------------------------------------------- main-thread queue

void World::Post(std::function<void()> work) {
  std::lock_guard lock(m_queueMutex);
  m_queue.push_back(std::move(work));
}

void World::DrainMainThreadQueue() {
  {
    std::lock_guard lock(m_queueMutex);
    if (m_queue.empty()) return;
    // Takes the whole batch under the lock and runs it outside, so posted work may itself call
    // Post without deadlock. What it posts lands in m_queue and waits for the next frame.
    m_queueDrain.swap(m_queue);
  }
  assert(MainThread::IsCurrent() && "the main-thread queue drained on another thread");
  for (auto& work : m_queueDrain) GuardedCall(nullptr, "work posted to the main thread", work);
  m_queueDrain.clear();
}

void MainThread::Post(std::function<void()> work) {
  // Work posted while no World is live is dropped. The lock order is g_currentMutex, then the
  // World's m_queueMutex.
  std::lock_guard lock(g_currentMutex);
  if (World* w = g_current.load()) w->Post(std::move(work));
}

bool MainThread::IsCurrent() {
  // The main thread is the one that built the latest World. Before the first World the stored id
  // names no thread, so the answer is false.
  return std::this_thread::get_id() == g_mainThread.load();
}

// ---------------------------------------------------------------- delayed calls

void World::AddDelayedCall(Behaviour& owner, std::string_view method, double delay, double repeat) {
  // The method is looked up once, here, and must be registered as taking no argument. The call is
  // refused on an inactive object, but a merely disabled behaviour on an active object may still
  // schedule.
  const TypeDescriptor* type = TypeRegistry::Get().Of(owner);
  const MethodInfo* info = type ? type->FindMethod(method, ArgKind::None) : nullptr;
  if (!info) {
    Log::Error("Trying to Invoke method: " + TypeNameOf(owner) + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Invoke of " + std::string(method) + " refused: '" + owner.gameObject().name +
               "' is inactive");
    return;
  }
  // The current frame is stored so that the call begins counting in the next one: added in frame
  // 10 with delay 0, it runs in frame 11.
  m_delayedCalls.push_back(
      {Ref<Behaviour>(&owner), &owner, std::string(method), info, delay, repeat, 0, m_frameCount});
}

void World::CancelDelayedCalls(const Behaviour& owner, std::string_view method, bool all) {
  // Only marks entries, because an invoked method may cancel while RunDelayedCalls is walking the
  // list by index. The match goes by address since destruction marks the owner dead before it
  // cancels.
  for (DelayedCall& d : m_delayedCalls)
    if (d.ownerIdentity == &owner && (all || d.method == method)) d.cancelled = true;
}

bool World::HasDelayedCall(const Behaviour& owner, std::string_view method, bool all) const {
  for (const DelayedCall& d : m_delayedCalls)
    if (!d.cancelled && d.ownerIdentity == &owner && d.owner && (all || d.method == method))
      return true;
  return false;
}

void World::RunDelayedCalls() {
  if (m_delayedCalls.empty()) return;
  // Calls added by an invoked method lie beyond n and wait for a later frame.
  const std::size_t n = m_delayedCalls.size();
  for (std::size_t i = 0; i < n; ++i) {
    DelayedCall& d = m_delayedCalls[i];
    if (d.cancelled || d.startFrame == m_frameCount) continue;
    Behaviour* owner = d.owner.get();
    if (!owner) {
      d.cancelled = true;
      continue;
    }
    d.elapsed += m_deltaTime;
    if (!TimeReached(d.elapsed, d.delay)) continue;
    // From here the entry is brought up to date before the call. The invoked method may add a
    // delayed call and reallocate the vector, so d must not be touched after it.
    const MethodInfo* info = d.info;
    if (d.repeat >= 0) {
      // Restarts from zero without carrying over the excess, so a repeating call runs at most once
      // per frame, however long the frame was.
      d.elapsed = 0;
      d.delay = d.repeat;
    } else {
      d.cancelled = true;
    }
    GuardedCall(owner, "an invoked method", [&] { info->invoke(*owner, Arg()); });
  }
  std::erase_if(m_delayedCalls, [](const DelayedCall& d) { return d.cancelled; });
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  // A parent's scene wins, then the scene being built, then the active one; if there is none, a
  // new scene becomes active.
  Scene* target =
      parent ? parent->gameObject().m_scene : (m_buildingScene ? m_buildingScene : m_activeScene);
  if (!target) target = m_activeScene = &NewScene("Untitled");
  auto owned = std::make_unique<GameObject>(std::move(name), *this);
  GameObject* go = owned.get();
  go->m_scene = target;
  // Objects of the scene being built stay uninitialized, which holds back Awake until its creation
  // pass.
  go->m_initialized = !(m_buildingScene && target == m_buildingScene);
  target->m_objects.push_back(std::move(owned));
  if (parent) {
    go->m_transform->m_parent = parent;
    parent->m_children.push_back(go->m_transform);
    // A child of a hidden parent starts hidden, so its components are not woken until the tree is
    // shown.
    go->m_activeInHierarchy = parent->gameObject().m_activeInHierarchy;
  }
  return go;
}

void World::OnComponentAdded(GameObject& go, Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  m_behaviours.push_back(b);
  // Objects of a scene being built wait for its creation pass.
  if (go.m_initialized) WakeAndEnable(*b);
}

void World::InitializeObject(GameObject& go) {
  // Set before the loop, so a component added by an Awake is woken at once by OnComponentAdded.
  // The loop reaches it again later, where the awoken and enabled flags make the second visit
  // harmless.
  go.m_initialized = true;
  for (std::size_t i = 0; i < go.m_components.size(); ++i) {
    // A hook that hid or destroyed the object ends the pass over it.
    if (!go.IsAlive() || !go.m_activeInHierarchy) return;
    if (auto* b = dynamic_cast<Behaviour*>(go.m_components[i].get())) WakeAndEnable(*b);
  }
}

void World::WakeAndEnable(Behaviour& b) {
  const GameObject& go = b.gameObject();
  auto canRun = [&] { return b.IsAlive() && go.IsAlive() && go.m_activeInHierarchy; };
  if (!canRun()) return;
  if (!b.m_awoken) {
    // Set before the hook, so an Awake that toggles its own enabled state does not run Awake
    // twice.
    b.m_awoken = true;
    GuardedCall(&b, "Awake", [&] { b.Awake(); });
  }
  // Asked again because Awake may have disabled, hidden or destroyed the behaviour. A disabled one
  // on an active object has still had its Awake.
  if (b.m_enabled && canRun()) EnableBehaviour(b);
}

void World::EnableBehaviour(Behaviour& b) {
  // Dead behaviours never come back, so the per-frame passes need not read their life tokens.
  if (b.m_activeEnabled || !b.IsAlive()) return;
  assert(b.m_awoken && "OnEnable before Awake");
  b.m_activeEnabled = true;
  // The queued flag keeps one entry per behaviour, even if it is switched off and on several times
  // before the start pass.
  if (!b.m_started && !b.m_startQueued) {
    b.m_startQueued = true;
    m_startQueue.push_back(Ref<Behaviour>(&b));
  }
  GuardedCall(&b, "OnEnable", [&] { b.OnEnable(); });
}

void World::DisableBehaviour(Behaviour& b) {
  if (!b.m_activeEnabled) return;
  // Cleared before the hook, so a nested disable does nothing and each OnDisable answers one
  // enable. There is no life check, because destruction comes here after marking the behaviour
  // dead.
  b.m_activeEnabled = false;
  GuardedCall(&b, "OnDisable", [&] { b.OnDisable(); });
}

// Hiding and destroying call this, but OnEnabledChanged does not: a behaviour that is only
// disabled keeps its routines and delayed calls.
void World::StopOwnedWork(const Behaviour& b) {
  m_routines.StopAllOf(b);
  CancelDelayedCalls(b, {}, true);
}

void World::OnEnabledChanged(Behaviour& b) {
  if (!b.IsAlive()) return;
  GameObject& go = b.gameObject();
  if (b.m_enabled) {
    // Before the object's creation pass nothing happens here; that pass reads m_enabled itself.
    if (go.m_initialized) WakeAndEnable(b);
  } else {
    DisableBehaviour(b);
  }
}

std::vector<GameObject*> World::Subtree(GameObject& root) const {
  // The list is also the work queue: it grows while being walked, which puts every parent before
  // its children, level by level.
  std::vector<GameObject*> out{&root};
  for (std::size_t i = 0; i < out.size(); ++i)
    for (Transform* child : out[i]->m_transform->m_children) out.push_back(&child->gameObject());
  return out;
}

void World::OnActiveChanged(GameObject& go) {
  const Transform* parent = go.m_transform->m_parent;
  // An object is active only if it is switched on itself and its parent is active. Switching on a
  // child of a hidden parent therefore changes nothing yet.
  bool now = go.m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
  if (now == go.m_activeInHierarchy) return;
  if (now)
    ActivateTree(go);
  else
    DeactivateTree(go);
}

// Changes all flags before the caller runs a single hook, so hooks see the tree in its final
// state. Children are pushed last to first, so the first child is popped first and parents precede
// children.
std::vector<GameObject*> World::FlipActiveInHierarchy(GameObject& root, bool active) {
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // Showing stops at children hidden themselves; hiding stops where it is already hidden.
    if (active ? go != &root && !go->m_activeSelf : !go->m_activeInHierarchy) continue;
    go->m_activeInHierarchy = active;
    changed.push_back(go);
    auto& children = go->m_transform->m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  if (m_reverseOrder) std::reverse(changed.begin(), changed.end());
  return changed;
}

void World::ActivateTree(GameObject& root) {
  // Checked again for each object, since a hook of an earlier one may have hidden or destroyed it.
  for (GameObject* go : FlipActiveInHierarchy(root, true))
    if (go->IsAlive() && go->m_activeInHierarchy && go->m_initialized) InitializeObject(*go);
}

void World::DeactivateTree(GameObject& root) {
  for (GameObject* go : FlipActiveInHierarchy(root, false))
    ForEachBehaviour(*go, [&](Behaviour& b) {
      if (!b.IsAlive()) return;
      DisableBehaviour(b);
      StopOwnedWork(b);
    });
}

void World::OnParentChanged(GameObject& go) {
  Transform* parent = go.m_transform->m_parent;
  // The scene is settled before the active state, so hooks run below already find the object in
  // its new scene. Detaching to the root keeps the current scene.
  if (parent && parent->gameObject().m_scene != go.m_scene)
    MoveToScene(go, *parent->gameObject().m_scene);
  OnActiveChanged(go);
}

// Hands ownership to the caller, who must put the object into a list again or it is deleted. Null
// means its scene's list did not hold it; m_scene is left unchanged.
std::unique_ptr<GameObject> World::TakeFromScene(GameObject& go) {
  auto& objects = go.m_scene->m_objects;
  auto it =
      std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == objects.end()) return nullptr;
  auto owned = std::move(*it);
  objects.erase(it);
  return owned;
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  for (GameObject* go : Subtree(root)) {
    if (go->m_scene == &scene) continue;
    auto owned = TakeFromScene(*go);
    go->m_scene = &scene;
    if (owned) scene.m_objects.push_back(std::move(owned));
  }
}

void World::DontDestroyOnLoad(GameObject& go) {
  // The whole tree moves, even when a child was passed, because a parent and its children must
  // share a scene.
  GameObject& root = go.m_transform->root().gameObject();
  MoveToScene(root, *m_dontDestroy);
}

int World::RootIndexOf(const GameObject& go) const {
  int index = 0;
  for (const auto& o : go.m_scene->m_objects) {
    if (o.get() == &go) return index;
    if (!o->m_transform->m_parent && o->IsAlive()) ++index;
  }
  return -1;
}

// Scene lists mix roots and children, so the position is counted over live roots only, after
// taking the object out. With roots A, B, C, moving A to 1 stops at C and gives B, A, C; an index
// past the last root appends.
void World::SetRootIndex(GameObject& go, int index) {
  auto owned = TakeFromScene(go);
  if (!owned) return;
  auto& objects = go.m_scene->m_objects;
  int roots = 0;
  auto at = objects.begin();
  for (; at != objects.end(); ++at) {
    if (!(*at)->m_transform->m_parent && (*at)->IsAlive()) {
      if (roots == index) break;
      ++roots;
    }
  }
  objects.insert(at, std::move(owned));
}

void World::Destroy(Object* o) {
  // Makes a repeated destroy harmless. Below, Transform is tested before Component because it is
  // one itself, and an object cannot exist without it.
  if (!o || !o->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    DestroyGameObject(*go);
  } else if (auto* t = dynamic_cast<Transform*>(o)) {
    Log::Error("Can't destroy the Transform of '" + t->gameObject().name +
               "'; destroy the game object instead");
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    DestroyComponent(*c);
  } else {
    Log::Error("Destroying assets is not permitted (" + TypeNameOf(*o) + ")");
  }
}

void World::DestroyGameObject(GameObject& root) {
  // Collected before any hook runs, so later changes to the hierarchy do not alter what is
  // destroyed.
  std::vector<GameObject*> objects = Subtree(root);
  if (m_reverseOrder) std::reverse(objects.begin(), objects.end());
  root.m_transform->DetachFromParent();
  // The whole subtree is dead before the first hook, so a hook that destroys another part of it
  // returns at once.
  for (GameObject* go : objects) {
    go->MarkDead();
    for (const auto& c : go->m_components) c->MarkDead();
  }
  // OnDisable runs across all objects before the first OnDestroy. The latter is reserved for
  // behaviours that had their Awake.
  for (GameObject* go : objects) ForEachBehaviour(*go, [&](Behaviour& b) { DisableBehaviour(b); });
  for (GameObject* go : objects)
    ForEachBehaviour(*go, [&](Behaviour& b) {
      if (b.m_awoken) GuardedCall(&b, "OnDestroy", [&] { b.OnDestroy(); });
      StopOwnedWork(b);
    });
  m_pendingFree = true;
}

void World::DestroyComponent(Component& c) {
  c.MarkDead();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    DisableBehaviour(*b);
    if (b->m_awoken) GuardedCall(b, "OnDestroy", [b] { b->OnDestroy(); });
    StopOwnedWork(*b);
  }
  m_pendingFree = true;
}

void World::FreeDestroyed() {
  if (!m_pendingFree) return;
  // Cleared first, so a destructor that destroys something else can request another sweep.
  m_pendingFree = false;
  // The one place the behaviour list shrinks: no per-frame pass is running here.
  assert(m_runningPasses == 0 && "objects freed while a behaviour pass runs");
  std::erase_if(m_behaviours, [](const Behaviour* b) { return !b->IsAlive(); });
  // Dead items are moved out and the lists compacted before anything is deleted, so destructors
  // never run while a list is half swept. A dead object's components go with it; only those of
  // living objects are gathered separately.
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  auto sweep = [&](Scene& s) {
    for (auto& go : s.m_objects) {
      if (!go->IsAlive()) {
        deadObjects.push_back(std::move(go));
        continue;
      }
      for (auto& c : go->m_components)
        if (!c->IsAlive()) deadComponents.push_back(std::move(c));
      std::erase(go->m_components, nullptr);
    }
    std::erase(s.m_objects, nullptr);
  };
  for (auto& s : m_scenes) sweep(*s);
  sweep(*m_dontDestroy);
  deadComponents.clear();
  deadObjects.clear();
  m_deadScenes.clear();
}

void Destroy(Object* o) {
  // Needs a live World, even for a null object, since Current throws without one.
  World::Current().Destroy(o);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) {
    Log::Error("DontDestroyOnLoad called with no object");
    return;
  }
  World::Current().DontDestroyOnLoad(*go);
}
