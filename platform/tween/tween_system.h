#pragma once
// The tween facility of a World: advances every enabled tween component, and the typing of
// texts started from code, at the tween step of each frame (after routines).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/tween/ease.h"

class Text;
class Tween;

class TweenSystem : public WorldServiceOf<TweenSystem> {
 public:
  explicit TweenSystem(World& world);

  void Add(Tween& tween);
  void Remove(Tween& tween);

  // See TweenControl::TypeText.
  void TypeText(Text& text, std::string value, float duration, Ease ease, bool ignoreTimeScale);
  void StopTyping(const Text& text);
  bool IsTyping(const Text& text) const;

 private:
  struct Typing {
    Ref<Text> text;
    std::string value;
    double duration;
    Ease ease;
    bool realTime;
    double time = 0;
    std::int64_t startFrame;
  };

  void Step();
  void StepTyping(Typing& typing, double gameDelta, double realDelta);

  World& m_world;
  std::vector<Ref<Tween>> m_tweens;
  std::vector<Ref<Tween>> m_snapshot;
  std::vector<Typing> m_typing;
};
