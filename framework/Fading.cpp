/*
 * Moves the opacity of a cover toward 0 or 1, one step a frame. DoFading runs FullFade, which sets
 * the starting opacity, waits, moves the cover and raises OnFadeEnd; the plain fades set their
 * start and move at once. Both kinds share MoveCover and the same Fader, so fades running side by
 * side work on one opacity value.
 */
#include "framework/Fading.h"

#include <string_view>

#include "framework/AlphaStep.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"

namespace _Vantle {

namespace {
constexpr std::string_view kComponent = "Fading";

float ModeOpacity(FadingMode mode) {
  return mode == FadingMode::FadeIn ? 1.f : 0.f;
}
}  // namespace

Ref<Fading> Fading::_Instance;

Fading* Fading::Instance() {
  return InstanceWithSearch(_Instance);
}

void Fading::Awake() {
  ClaimInstance(_Instance, this);
  JoinInitList(*this, "Fading");
}

void Fading::Start() {
  // The load fade starts either here or through Init, depending on the flag, so that it does not
  // run twice.
  if (!InitFromGameManager) FadeOnLoad();
}

void Fading::Init() {
  FadeOnLoad();
}

void Fading::FadeOnLoad() {
  if (FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1.f, 1.f);
}

void Fading::DoFading(FadingMode Mode, float Speed, float wait) {
  // Fades still running would pull the same opacity elsewhere, so they end first; a full fade
  // stopped here never raises its OnFadeEnd.
  StopAllCoroutines();
  if (!Fader) {
    LogSetUpError(kComponent, "DoFading", "Fader is not set");
    return;
  }
  StartCoroutine(FullFade(Mode, Speed, wait));
}

void Fading::DoFadingDo() {
  DoFading(FadingMode::FadeOut, 1.f, 1.f);
}

void Fading::DoFadeIn(float speed) {
  StartFadeIn(speed);
}

void Fading::DoFadeOut(float speed) {
  StartFadeOut(speed);
}

Coroutine Fading::StartFadeIn(float speed) {
  return StartPlainFade(0.f, 1.f, speed, "DoFadeIn");
}

Coroutine Fading::StartFadeOut(float speed) {
  return StartPlainFade(1.f, 0.f, speed, "DoFadeOut");
}

Coroutine Fading::StartPlainFade(float from, float target, float speed, const char* operation) {
  if (!Fader) {
    LogSetUpError(kComponent, operation, "Fader is not set");
    return {};
  }
  return StartCoroutine(PlainFade(from, target, speed));
}

Routine Fading::FullFade(FadingMode mode, float speed, float wait) {
  {
    // The reference lives in its own block because the cover may be destroyed during the waits
    // below; later code goes back to Fader.
    CanvasGroup& cover = *Fader;
    cover.blocksRaycasts = true;
    cover.alpha(mode == FadingMode::FadeOut ? 1.f : 0.f);
    cover.gameObject().SetActive(true);
  }
  co_await Seconds(wait);

  // A false result means the cover is gone, so neither Fader nor OnFadeEnd is touched after it.
  if (!co_await MoveCover(ModeOpacity(mode), speed)) co_return;
  Fader->blocksRaycasts = false;
  OnFadeEnd.Invoke();
}

Routine Fading::PlainFade(float from, float target, float speed) {
  {
    CanvasGroup& cover = *Fader;
    cover.alpha(from);
    cover.gameObject().SetActive(true);
  }
  co_await MoveCover(target, speed);
}

Task<bool> Fading::MoveCover(float target, float speed) {
  while (true) {
    CanvasGroup* cover = Fader.get();
    if (!cover) {
      Log::Error("Fading: the Fader was destroyed during a fade");
      co_return false;
    }
    // Arrival is an exact comparison, so the step has to land on the target itself. At speed 2 and
    // 0.02 seconds a frame, a step is 0.04 and a whole fade takes about 25 frames.
    if (cover->alpha() == target) co_return true;
    StepAlphaToward(*cover, target, Time::deltaTime() * speed);
    co_await NextFrame();
  }
}

void Fading::Describe(TypeInfo<Fading>& t) {
  t.field("InitFromGameManager", &Fading::InitFromGameManager)
      .field("Fader", &Fading::Fader)
      .field("FadeOutOnLoad", &Fading::FadeOutOnLoad)
      .event("OnFadeEnd", &Fading::OnFadeEnd)
      .method<void()>("DoFadingDo", &Fading::DoFadingDo)
      .method<void(float)>("DoFadeIn", &Fading::DoFadeIn)
      .method<void(float)>("DoFadeOut", &Fading::DoFadeOut);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::Fading, Fading);
