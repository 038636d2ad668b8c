/*
 * Holds the application's simulated state in an AppState belonging to the current World and serves
 * AppInfo from it. When State() gives null, getters fall back to neutral values and setters do
 * nothing. SetFocus is the path that reaches game code: it records the change, gathers the
 * behaviours of active objects and runs their hooks through Notify.
 */
#include "platform/device/app_info.h"

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/persistence/preferences.h"

namespace {
struct AppState : WorldServiceOf<AppState> {
  explicit AppState(World&) {}
  std::string productName = "Quorvelle";
  std::string identifier = "com.vantle.quorvelle";
  std::string version = "1.0";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> urls;
  int quits = 0;
  bool focused = true;
  bool paused = false;
};
AppState* State() {
  return AppState::Current();
}

// Behaviours are gathered first: a hook may create, hide or destroy objects.
std::vector<Ref<Behaviour>> ListeningBehaviours(World& w) {
  std::vector<Ref<Behaviour>> out;
  w.ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (Behaviour* b : go.GetComponents<Behaviour>()) out.emplace_back(b);
  });
  return out;
}

template <class Hook>
void Notify(const std::vector<Ref<Behaviour>>& targets, const char* name, Hook hook) {
  for (const Ref<Behaviour>& ref : targets) {
    Behaviour* b = ref.get();
    // Tested again just before the call, since an earlier hook in the same round may have
    // destroyed this behaviour or hidden its object.
    if (!b || !b->gameObject().activeInHierarchy()) continue;
    GuardedCall(b, name, [&] { hook(*b); });
  }
}
}  // namespace

std::string AppInfo::productName() {
  return State() ? State()->productName : std::string();
}
void AppInfo::productName(std::string value) {
  if (AppState* s = State()) s->productName = std::move(value);
}
std::string AppInfo::identifier() {
  return State() ? State()->identifier : std::string();
}
void AppInfo::identifier(std::string value) {
  if (AppState* s = State()) s->identifier = std::move(value);
}
std::string AppInfo::version() {
  return State() ? State()->version : std::string();
}
void AppInfo::version(std::string value) {
  if (AppState* s = State()) s->version = std::move(value);
}
NetworkReachability AppInfo::internetReachability() {
  return State() ? State()->reachability : NetworkReachability::NotReachable;
}
void AppInfo::internetReachability(NetworkReachability value) {
  if (AppState* s = State()) s->reachability = value;
}

void AppInfo::OpenURL(std::string_view url) {
  AppState* s = State();
  if (!s) return;
  if (url.empty()) {
    Log::Error("OpenURL: no address given");
    return;
  }
  s->urls.emplace_back(url);
  Log::Info("OpenURL: " + std::string(url));
}

std::vector<std::string> AppInfo::openedURLs() {
  return State() ? State()->urls : std::vector<std::string>{};
}

void AppInfo::Quit() {
  AppState* s = State();
  if (!s) return;
  ++s->quits;
  Log::Info("Application quit requested");
  World::Current().Preferences().Save();
}

int AppInfo::quitRequests() {
  return State() ? State()->quits : 0;
}

// Without a state the application counts as focused and not paused.
bool AppInfo::isFocused() {
  return !State() || State()->focused;
}

bool AppInfo::isPaused() {
  return State() && State()->paused;
}

void AppInfo::SetFocus(bool hasFocus, bool pauses) {
  AppState* s = State();
  // The early return also ignores `pauses`: after SetFocus(false, false), a call to
  // SetFocus(false, true) doesn't pause.
  if (!s || s->focused == hasFocus) return;
  World& w = World::Current();
  // Set before the hooks run, so they read the new value from isFocused() and a repeated SetFocus
  // from inside one returns at once.
  s->focused = hasFocus;
  std::vector<Ref<Behaviour>> targets = ListeningBehaviours(w);
  if (!hasFocus) {
    Notify(targets, "OnApplicationFocus", [](Behaviour& b) { b.OnApplicationFocus(false); });
    if (pauses) {
      s->paused = true;
      Notify(targets, "OnApplicationPause", [](Behaviour& b) { b.OnApplicationPause(true); });
    }
    // Saving comes after the hooks so that preferences they write are included.
    w.Preferences().Save();
    return;
  }
  // Resume is sent only if the loss of focus also paused; otherwise the focus hook alone runs.
  if (s->paused) {
    s->paused = false;
    Notify(targets, "OnApplicationPause", [](Behaviour& b) { b.OnApplicationPause(false); });
  }
  Notify(targets, "OnApplicationFocus", [](Behaviour& b) { b.OnApplicationFocus(true); });
}
