/*
 * Holds the image's fill and sprite settings and can size its rect to the sprite.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

float Image::fillAmount() const {
  // The member keeps the raw value and the limits apply on reading, because content writes
  // m_fillAmount directly.
  return std::isnan(m_fillAmount) ? 0.f : Mathf::Clamp01(m_fillAmount);
}

void Image::SetNativeSize() {
  // Without a sprite the size stays as it is.
  if (Sprite* s = sprite.get()) rectTransform().sizeDelta(s->size());
}

void Image::Describe(TypeInfo<Image>& t) {
  t.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::m_fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .method<void(float)>("fillAmount", &Image::fillAmount)
      .method<void()>("SetNativeSize", &Image::SetNativeSize);
}
REGISTER_TYPE(Image);
