/*
 * Applies one Tween method to a chosen set of tweens. The public calls differ only in the member
 * pointer, the id filter and the playing filter they hand to OnObject, or to OnAll, which runs
 * OnObject over the World. Typing is not a Tween component, so those two calls go to the
 * TweenSystem.
 */
#include "platform/tween/tween_control.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

using Operation = void (Tween::*)();

// A null id means no filter, which is how the overloads without an id reach all tweens of the
// object.
void OnObject(GameObject& go, const std::string* id, Operation op, bool playingOnly = false) {
  if (!go.IsAlive()) return;
  for (Tween* t : go.GetComponents<Tween>()) {
    if (id && t->id != *id) continue;
    // Tested when each tween's turn comes, so one that an earlier tween's onComplete has paused is
    // skipped.
    if (playingOnly && !t->isPlaying()) continue;
    (t->*op)();
  }
}

void OnAll(const std::string& id, Operation op, bool playingOnly = false) {
  // Objects are gathered before anything is called, so callbacks never run inside the World's own
  // walk. Objects created by those callbacks are not visited.
  std::vector<Ref<GameObject>> objects;
  World::Current().ForEachObject([&](GameObject& go) { objects.emplace_back(&go); });
  // A tween's own callbacks may destroy objects on the way; the Refs skip them.
  for (const Ref<GameObject>& r : objects)
    if (GameObject* go = r.get()) OnObject(*go, &id, op, playingOnly);
}

}  // namespace

void TweenControl::Restart(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::Restart);
}
void TweenControl::Play(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::Play);
}
void TweenControl::PlayBackwards(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::PlayBackwards);
}
// An endless loop passes the playing filter, but Tween::Complete leaves it running.
void TweenControl::Complete(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::Complete, true);
}
void TweenControl::Pause(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::Pause);
}
void TweenControl::Rewind(GameObject& go, const std::string& id) {
  OnObject(go, &id, &Tween::Rewind);
}

void TweenControl::Restart(GameObject& go) {
  OnObject(go, nullptr, &Tween::Restart);
}
void TweenControl::Complete(GameObject& go) {
  OnObject(go, nullptr, &Tween::Complete, true);
}
void TweenControl::Pause(GameObject& go) {
  OnObject(go, nullptr, &Tween::Pause);
}

void TweenControl::RestartAll(const std::string& id) {
  OnAll(id, &Tween::Restart);
}
void TweenControl::PlayAll(const std::string& id) {
  OnAll(id, &Tween::Play);
}
void TweenControl::PlayBackwardsAll(const std::string& id) {
  OnAll(id, &Tween::PlayBackwards);
}
void TweenControl::CompleteAll(const std::string& id) {
  OnAll(id, &Tween::Complete, true);
}
void TweenControl::PauseAll(const std::string& id) {
  OnAll(id, &Tween::Pause);
}

// Without a current system the call does nothing, and the field keeps its old text.
void TweenControl::TypeText(Text& text, const std::string& value, float duration, Ease ease,
                            bool ignoreTimeScale) {
  if (TweenSystem* system = TweenSystem::Current())
    system->TypeText(text, value, duration, ease, ignoreTimeScale);
}

// The field keeps the characters typed so far.
void TweenControl::StopTyping(Text& text) {
  if (TweenSystem* system = TweenSystem::Existing()) system->StopTyping(text);
}
