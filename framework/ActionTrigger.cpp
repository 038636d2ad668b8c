/*
 * Runs an action in two parts: SetAction and StopAction inform the character, the IK and the
 * listeners at once, while the placement is spread over later ticks. SetAction restarts the timer
 * and joins the tick list, TickUpdate moves the character's root until the time is up, and
 * PlacementDone leaves the list. StopAction does not touch the placement, so one in progress runs
 * to its end. Both calls go no further when RequireBehavior finds no character.
 */
#include "framework/ActionTrigger.h"

#include "characters/HumanoidBehavior.h"
#include "characters/StateIK.h"
#include "framework/AnimationEventTriggers.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace _Vantle {

void ActionTrigger::SetAction() {
  // A finished placement leaves PositionSet true, and TickUpdate returns at once while it is, so
  // it must be cleared before a new run.
  PositionSet = false;
  timer = 0;
  HumanoidBehavior* behavior = RequireBehavior();
  if (!behavior) return;

  behavior->SetAction(ActionToPerform, this);
  // Without a table of its own the character keeps the previous action's.
  if (AnimationEventTriggers* table = AnimationEvents.get()) behavior->AnimationTriggers(table);
  if (StateIK* ik = Ik.get()) ik->SetIk(true);
  // A placement still running restarts (the timer is 0 again) without a second tick entry.
  if (TeleportPosition && !m_OnTickList) AddUpdate();
  // Raised last, so listeners find the action set and the IK on.
  OnActionStart.Invoke();
}

void ActionTrigger::StopAction() {
  HumanoidBehavior* behavior = RequireBehavior();
  if (!behavior) return;
  behavior->StopAction();
  if (StateIK* ik = Ik.get()) ik->SetIk(false);
  OnActionStop.Invoke();
}

void ActionTrigger::AddUpdate() {
  if (!GameManager::Instance()) {
    if (!m_LoggedNoGameManager) {
      m_LoggedNoGameManager = true;
      Log::Error("ActionTrigger on " + gameObject().name +
                 ": no GameManager to place the character");
    }
    // m_OnTickList stays false here, so a later SetAction tries to join again.
    return;
  }
  JoinTickList(*this);
  m_OnTickList = true;
}

void ActionTrigger::RemoveUpdate() {
  LeaveTickList(*this);
  m_OnTickList = false;
}

void ActionTrigger::TickUpdate() {
  if (PositionSet) return;
  HumanoidBehavior* behavior = Behavior.get();
  Transform* pose = TeleportPosition.get();
  if (!behavior || !pose) {
    // The character or its pose went away mid-placement: nothing left to place.
    PlacementDone();
    return;
  }

  Transform& root = behavior->transform();
  const float dt = Time::deltaTime();
  if (!Lerp) {
    // Copied on every tick of the hold, so the root follows a pose that moves meanwhile.
    root.position(pose->position());
    root.rotation(pose->rotation());
    timer += dt;
    if (TimeReached(timer, PositionSetTimer)) PlacementDone();
    return;
  }

  // A share of the remaining way, not of the whole: with LerpSpeed 2 and a 0.02 s frame, f is
  // 0.04, so each tick closes 4% of the gap. The ease ends by time, not by arrival.
  const float f = Mathf::Clamp01(dt * LerpSpeed);
  const Vector3 position = root.position();
  root.position(position + (pose->position() - position) * f);
  root.rotation(Quaternion::Slerp(root.rotation(), pose->rotation(), f));
  timer += dt;
  if (TimeReached(timer, PositionLerpTimer)) PlacementDone();
}

void ActionTrigger::PlacementDone() {
  PositionSet = true;
  RemoveUpdate();
}

HumanoidBehavior* ActionTrigger::RequireBehavior() {
  // The player is looked up on first need and kept in Behavior; a Behavior that is already
  // assigned takes precedence.
  if (IsPlayer && !Behavior)
    if (GameManager* gm = GameManager::Instance())
      if (Animator* player = gm->Player.get())
        Behavior = Ref<HumanoidBehavior>(player->GetComponent<HumanoidBehavior>());
  HumanoidBehavior* behavior = Behavior.get();
  if (!behavior && !m_LoggedNoBehavior) {
    m_LoggedNoBehavior = true;
    Log::Error("ActionTrigger on " + gameObject().name + ": no HumanoidBehavior for \"" +
               ActionToPerform + "\"");
  }
  return behavior;
}

void ActionTrigger::Describe(TypeInfo<ActionTrigger>& t) {
  t.field("IsPlayer", &ActionTrigger::IsPlayer)
      .field("ActionToPerform", &ActionTrigger::ActionToPerform)
      .field("Behavior", &ActionTrigger::Behavior)
      .field("AnimationEvents", &ActionTrigger::AnimationEvents)
      .field("TeleportPosition", &ActionTrigger::TeleportPosition)
      .field("Lerp", &ActionTrigger::Lerp)
      .field("LerpSpeed", &ActionTrigger::LerpSpeed)
      .field("Ik", &ActionTrigger::Ik)
      .event("OnActionStart", &ActionTrigger::OnActionStart)
      .event("OnActionStop", &ActionTrigger::OnActionStop)
      .method<void()>("SetAction", &ActionTrigger::SetAction)
      .method<void()>("StopAction", &ActionTrigger::StopAction);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::ActionTrigger, ActionTrigger);
