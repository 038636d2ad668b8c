#pragma once
// A level of an environment scene: places the player when shown, raises OnInit after its delay,
// and runs the completion, skip and failure roads that designer wiring calls.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Transform;

namespace _Vantle {

class UIManager;

class Level : public Behaviour {
 public:
  Ref<Transform> PlayerInitPosition;
  int LevelReward = 100;
  float OnInitDelayTimer = 0;
  float OnCompleteDelayTimer = 0;
  Event<> OnInit;
  Event<> OnComplete;
  Event<> OnFailed;

  // Run-time: the gameplay UI, taken each time the level is shown.
  Ref<UIManager> UI;

  void Awake() override;
  void OnEnable() override;

  // Starts the start delay again, without placing the player.
  void OnLevelInit();
  // Waits `delay` seconds of game time, then completes; hiding the level cancels the wait.
  void LevelComplete(float delay);
  void LevelComplete();
  void LevelSkipped();
  void LevelFailed();

  static void Describe(TypeInfo<Level>& t);

 private:
  Routine StartDelay();
  Routine DelayedComplete(float delay);
  // The completion and skip roads differ only in the UI step and the report.
  void Finish(bool skipped);
  // The managers the road reaches (the UI, the game manager and, when paying, the level manager
  // and the save manager), or one log line naming what is missing.
  bool CanRunRoad(const char* road, bool pays);
  void Report(const char* what);
};

}  // namespace _Vantle
