#pragma once
// Tween operations by identifier: on the tweens of one object, or on every object of the World
// (inactive ones included; their tweens move once they are active). Complete acts only on tweens
// that are playing, so a tween at rest does not jump to its end or raise onComplete.
#include <string>

#include "platform/tween/ease.h"

class GameObject;
class Text;

struct TweenControl {
  static void Restart(GameObject& go, const std::string& id);
  static void Play(GameObject& go, const std::string& id);
  static void PlayBackwards(GameObject& go, const std::string& id);
  static void Complete(GameObject& go, const std::string& id);
  static void Pause(GameObject& go, const std::string& id);
  static void Rewind(GameObject& go, const std::string& id);

  // Every tween of one object, whatever its id.
  static void Restart(GameObject& go);
  static void Complete(GameObject& go);
  static void Pause(GameObject& go);

  static void RestartAll(const std::string& id);
  static void PlayAll(const std::string& id);
  static void PlayBackwardsAll(const std::string& id);
  static void CompleteAll(const std::string& id);
  static void PauseAll(const std::string& id);

  // Types `value` into `text` over `duration` seconds: whole characters and whole tags (no tag
  // is ever shown in part), the text equal to `value` at the end. Starts empty (but for the
  // tags before the first character) and advances from the next frame; a new call on the same
  // field replaces the typing in progress. The default ease is the package's, OutQuad.
  static void TypeText(Text& text, const std::string& value, float duration,
                       Ease ease = Ease::OutQuad, bool ignoreTimeScale = false);
  static void StopTyping(Text& text);
};
