#pragma once
// One named action of a character: starts and stops it, and brings the character's root to the
// action's pose by a short snap-and-hold or an ease.
#include <string>

#include "framework/IUpdateOptimizer.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Transform;

namespace _Vantle {

class AnimationEventTriggers;
class HumanoidBehavior;
class StateIK;

class ActionTrigger : public Behaviour, public IUpdateOptimizer {
 public:
  bool IsPlayer = false;
  std::string ActionToPerform = "None";
  Ref<HumanoidBehavior> Behavior;
  Ref<AnimationEventTriggers> AnimationEvents;
  Ref<Transform> TeleportPosition;  // none: no placement
  bool Lerp = false;
  float LerpSpeed = 2;
  Ref<StateIK> Ik;
  Event<> OnActionStart;
  Event<> OnActionStop;

  float PositionSetTimer = 0.5f;  // how long a snap holds the pose
  float PositionLerpTimer = 2.f;  // how long an ease runs
  bool PositionSet = false;
  double timer = 0;  // seconds since the placement began; double so frame steps sum exactly

  void SetAction();
  void StopAction();

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  static void Describe(TypeInfo<ActionTrigger>& t);

 private:
  HumanoidBehavior* RequireBehavior();
  void PlacementDone();

  bool m_OnTickList = false;
  bool m_LoggedNoBehavior = false;
  bool m_LoggedNoGameManager = false;
};

}  // namespace _Vantle
