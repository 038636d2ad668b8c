#pragma once
// Covers the screen for a while, then uncovers it again.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

namespace _Vantle {

// Covers the screen, holds, and uncovers it again through the Fading singleton.
class FadeCall : public Behaviour {
 public:
  float Speed = 1.f;  // opacity change per second of both fades

  void Fade(float t);

  static void Describe(TypeInfo<FadeCall>& t);

 private:
  Routine CoverHoldUncover(float t);
};

}  // namespace _Vantle
