/*
 * Runs one level from being shown to its end. Enabling the object places the player, reports the
 * start and begins the delay that leads to OnInit. Completion and skip share Finish, while failure
 * has its own shorter road; each first asks CanRunRoad whether its managers exist. The events come
 * last on each road, after the UI and the report.
 */
#include "levels/Level.h"

#include <string>

#include "framework/GameManager.h"
#include "levels/LevelManager.h"
#include "levels/UIManager.h"
#include "meta/SaveManager.h"
#include "platform/core.h"

namespace _Vantle {

void Level::Awake() {
  // Saved active in its scene; nothing shows until the level manager picks one.
  gameObject().SetActive(false);
}

void Level::OnEnable() {
  UI = Ref<UIManager>(UIManager::Instance());
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Log::Error("Level " + gameObject().name + ": no GameManager; the level does not start");
    return;
  }
  // Optional: without a start position the player stays where it is and the level still starts.
  if (PlayerInitPosition) gm->SetPlayerPosition(PlayerInitPosition.get());
  gm->Analytics(gameObject().name + " Started");
  StartCoroutine(StartDelay());
}

void Level::OnLevelInit() {
  StartCoroutine(StartDelay());
}

// Each call waits on its own, so OnLevelInit called during the first wait leads to a second
// OnInit.
Routine Level::StartDelay() {
  co_await Seconds(OnInitDelayTimer);
  OnInit.Invoke();
}

void Level::LevelComplete(float delay) {
  StartCoroutine(DelayedComplete(delay));
}

Routine Level::DelayedComplete(float delay) {
  co_await Seconds(delay);
  // Picks the overload without a delay, which finishes at once.
  LevelComplete();
}

void Level::LevelComplete() {
  Finish(false);
}

void Level::LevelSkipped() {
  Finish(true);
}

void Level::Finish(bool skipped) {
  // Checked before any step, so a missing manager stops the whole road and not just half of it: no
  // UI, no cash, no event.
  if (!CanRunRoad(skipped ? "LevelSkipped" : "LevelComplete", true)) return;
  if (skipped)
    UI->LevelSkip(LevelReward);
  else
    UI->LevelComplete(LevelReward);
  // Paid after the ad request has returned, whatever it did.
  if (SaveManager* save = SaveManager::Instance()) save->AddCash(LevelReward);
  Report(skipped ? " Skipped" : " Completed");
  // Raised last, so listeners find the reward already added. A skip pays the same LevelReward and
  // raises this event too.
  OnComplete.Invoke();
}

void Level::LevelFailed() {
  if (!CanRunRoad("LevelFailed", false)) return;
  UI->LevelFailed();
  Report(" Failed");
  OnFailed.Invoke();
}

bool Level::CanRunRoad(const char* road, bool pays) {
  // The reference taken in OnEnable may be empty by now, so the UI is looked up once more before
  // it counts as missing.
  if (!UI) UI = Ref<UIManager>(UIManager::Instance());
  std::string missing;
  if (!UI) missing += " UIManager";
  if (!GameManager::Instance()) missing += " GameManager";
  if (pays && !LevelManager::Instance()) missing += " LevelManager";
  if (pays && !SaveManager::Instance()) missing += " SaveManager";
  if (missing.empty()) return true;
  // Each name brings its own leading space, so two absent managers read "missing UIManager
  // GameManager; skipped".
  Log::Error("Level " + gameObject().name + "." + road + ": missing" + missing + "; skipped");
  return false;
}

// The texts passed in start with a space: an object named "Boss" reports "Boss Failed".
void Level::Report(const char* what) {
  if (GameManager* gm = GameManager::Instance()) gm->Analytics(gameObject().name + what);
}

void Level::Describe(TypeInfo<Level>& t) {
  t.field("PlayerInitPosition", &Level::PlayerInitPosition)
      .field("LevelReward", &Level::LevelReward)
      .field("OnInitDelayTimer", &Level::OnInitDelayTimer)
      .field("OnCompleteDelayTimer", &Level::OnCompleteDelayTimer)
      .event("OnInit", &Level::OnInit)
      .event("OnComplete", &Level::OnComplete)
      .event("OnFailed", &Level::OnFailed)
      .method<void()>("OnLevelInit", &Level::OnLevelInit)
      .method<void()>("LevelComplete", &Level::LevelComplete)
      .method<void(float)>("LevelComplete", &Level::LevelComplete)
      .method<void()>("LevelSkipped", &Level::LevelSkipped)
      .method<void()>("LevelFailed", &Level::LevelFailed);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::Level, Level);
