/*
 * Fades an image in and out again on a trigger. TriggerDeathEffect shows the image and replaces
 * the running fade with a new one, which it keeps in m_fade so that the next trigger can stop it.
 * Fade sets the alpha once a frame and hides the image at the end.
 */
#include "levels/DeathImageEffect.h"

#include <algorithm>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/image.h"

void DeathImageEffect::Start() {
  if (deathImage) deathImage->gameObject().SetActive(false);
}

void DeathImageEffect::TriggerDeathEffect() {
  if (!deathImage) {
    _Vantle::LogSetUpError("DeathImageEffect", "TriggerDeathEffect", "no deathImage");
    return;
  }
  deathImage->gameObject().SetActive(true);
  // Two fades writing one alpha would flicker.
  StopCoroutine(m_fade);
  m_fade = StartCoroutine(Fade());
}

Routine DeathImageEffect::Fade() {
  SetAlpha(0);
  float elapsed = 0;
  // A duration of 0 skips the loop, so the division never sees it. With 2 s, 0.5 s in gives alpha
  // 0.25; the last step may pass the end, and the clamp holds it at 1.
  while (elapsed < fadeDuration) {
    elapsed += Time::deltaTime();
    SetAlpha(std::clamp(elapsed / fadeDuration, 0.f, 1.f));
    co_await NextFrame();
  }
  co_await Seconds(1.f);
  elapsed = 0;
  while (elapsed < fadeDuration) {
    elapsed += Time::deltaTime();
    SetAlpha(std::clamp(1.f - elapsed / fadeDuration, 0.f, 1.f));
    co_await NextFrame();
  }
  if (deathImage) deathImage->gameObject().SetActive(false);
}

void DeathImageEffect::SetAlpha(float alpha) {
  // The image may be destroyed while the fade runs.
  if (deathImage) deathImage->color.a = alpha;
}

void DeathImageEffect::Describe(TypeInfo<DeathImageEffect>& t) {
  t.field("deathImage", &DeathImageEffect::deathImage)
      .field("fadeDuration", &DeathImageEffect::fadeDuration)
      .method<void()>("TriggerDeathEffect", &DeathImageEffect::TriggerDeathEffect);
}

REGISTER_TYPE(DeathImageEffect);
