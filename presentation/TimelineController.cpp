/*
 * Prepares a director's stream bindings and hands it to the TimelineManager, which does the
 * playing. Play checks its director and manager, lets PlayerSet rebind the streams if asked, and
 * only then starts. A live object that can't be found costs a log line, not the cut-scene. Log
 * lines are limited to one per kind of fault, as Play may be called on every frame.
 */
#include "presentation/TimelineController.h"

#include <string>

#include "characters/CharacterController.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/timeline/playable_director.h"
#include "presentation/CameraManager.h"
#include "presentation/TimelineManager.h"

namespace _Vantle {

namespace {

constexpr std::string_view kPlayerStream = "Player";
constexpr std::string_view kCameraStream = "Camera";

}  // namespace

void TimelineController::Play() {
  PlayableDirector* director = playableDirector.get();
  if (!director) {
    SetUpError(Fault::NoDirector, "Play",
               "playableDirector is not set on " + gameObject().name + "; no cut-scene is played");
    return;
  }
  // Checked before PlayerSet, so without a manager the director's bindings stay untouched.
  TimelineManager* manager = TimelineManager::Instance();
  if (!manager) {
    SetUpError(Fault::NoManager, "Play",
               "no TimelineManager; the cut-scene of " + gameObject().name + " is not played");
    return;
  }
  // The bindings are set before the director starts, so it starts with the live objects.
  if (SetPlayer) PlayerSet();
  manager->PlayFromTimelines(director);
}

void TimelineController::PlayerSet() {
  // Checked again because PlayerSet is also registered as a method of its own and can run without
  // Play.
  PlayableDirector* director = playableDirector.get();
  if (!director) {
    SetUpError(Fault::NoDirector, "PlayerSet",
               "playableDirector is not set on " + gameObject().name);
    return;
  }
  const TimelineAsset* timeline = director->playableAsset.get();
  if (!timeline) return;  // the director reports a missing timeline when it plays
  // The loop goes on after a match, so two "Player" streams both get the same model.
  for (const PlayableBinding& output : timeline->outputs()) {
    if (output.streamName == kPlayerStream) {
      GameManager* gm = GameManager::Instance();
      Animator* player = gm ? gm->Player.get() : nullptr;
      CharacterController* mover = player ? player->GetComponent<CharacterController>() : nullptr;
      // A gap at any link, from GameManager to m_Character, ends as null here and leaves the
      // binding as it was.
      if (Animator* model = mover ? mover->m_Character.get() : nullptr)
        director->SetGenericBinding(output.sourceObject, model);
      else
        SetUpError(Fault::NoModel, "PlayerSet",
                   "no player model (the CharacterController's m_Character on the GameManager's "
                   "Player); the \"Player\" stream keeps its scene binding");
    }
    if (output.streamName == kCameraStream) {
      CameraManager* cameras = CameraManager::Instance();
      if (::CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr)
        director->SetGenericBinding(output.sourceObject, brain);
      else
        SetUpError(Fault::NoBrain, "PlayerSet",
                   "no camera brain (CameraManager.CameraBrain); the \"Camera\" stream keeps its "
                   "scene binding");
    }
  }
}

void TimelineController::SetUpError(Fault fault, std::string_view operation,
                                    std::string_view what) {
  // The enumerator's value is the bit's index: NoModel is 2, so its first report sets bit 2 and
  // later ones return early. Bits are not cleared, and Play and PlayerSet share NoDirector, so a
  // missing director is logged once between them.
  const auto bit = static_cast<std::size_t>(fault);
  if (m_logged.test(bit)) return;
  m_logged.set(bit);
  LogSetUpError("TimelineController", operation, what);
}

void TimelineController::Describe(TypeInfo<TimelineController>& t) {
  t.field("SetPlayer", &TimelineController::SetPlayer)
      .field("playableDirector", &TimelineController::playableDirector)
      .method<void()>("Play", &TimelineController::Play)
      .method<void()>("PlayerSet", &TimelineController::PlayerSet);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TimelineController, TimelineController);
