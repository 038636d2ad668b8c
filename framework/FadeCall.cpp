#include "framework/FadeCall.h"

#include "framework/Fading.h"
#include "platform/core/log.h"

namespace _Vantle {

void FadeCall::Fade(float t) {
  StartCoroutine(CoverHoldUncover(t));
}

Routine FadeCall::CoverHoldUncover(float t) {
  Fading* fading = Fading::Instance();
  if (!fading) {
    Log::Error("FadeCall.Fade: no Fading in the loaded scenes");
    co_return;
  }
  Ref<Fading> coveredBy(fading);
  Coroutine cover = fading->StartFadeIn(Speed);

  co_await Seconds(t);

  fading = Fading::Instance();
  if (!fading) {
    Log::Error("FadeCall.Fade: the Fading is gone; the screen stays covered");
    co_return;
  }
  // With a hold shorter than the covering time the uncovering fade takes over instead of
  // fighting the covering one for the opacity.
  if (coveredBy.get() == fading) fading->StopCoroutine(cover);
  fading->StartFadeOut(Speed);
}

void FadeCall::Describe(TypeInfo<FadeCall>& t) {
  t.field("Speed", &FadeCall::Speed).method<void(float)>("Fade", &FadeCall::Fade);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::FadeCall, FadeCall);
