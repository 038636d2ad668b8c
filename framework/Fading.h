#pragma once
// The full-screen cover that fades the view in and out.
#include "framework/FadingMode.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class CanvasGroup;

namespace _Vantle {

// Fades the full-screen cover. A full fade (DoFading) stops every fade in progress, blocks input
// while it runs and raises OnFadeEnd on arrival; plain fades only move the opacity, side by side.
class Fading : public Behaviour {
 public:
  // Run once from the game manager's init list (or at start when InitFromGameManager is false).
  void Init();
  bool InitFromGameManager = true;
  Ref<CanvasGroup> Fader;
  bool FadeOutOnLoad = false;
  Event<> OnFadeEnd;

  static Fading* Instance();

  void Awake() override;
  void Start() override;

  void DoFading(FadingMode Mode, float Speed, float wait);
  void DoFadingDo();
  void DoFadeIn(float speed);
  void DoFadeOut(float speed);

  // The plain fades with their routine handle, so a caller can end its own fade early.
  Coroutine StartFadeIn(float speed);
  Coroutine StartFadeOut(float speed);

  static void Describe(TypeInfo<Fading>& t);

 private:
  void FadeOnLoad();
  Routine FullFade(FadingMode mode, float speed, float wait);
  Routine PlainFade(float from, float target, float speed);
  // Steps the cover toward `target` once a frame until it is there; false when the cover is
  // destroyed on the way.
  Task<bool> MoveCover(float target, float speed);
  Coroutine StartPlainFade(float from, float target, float speed, const char* operation);

  static Ref<Fading> _Instance;
};

}  // namespace _Vantle
