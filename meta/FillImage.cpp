#include "meta/FillImage.h"

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/image.h"

void FillImage::Start() {
  if (!image) {
    _Vantle::LogSetUpError("FillImage", "Start", "no image to fill");
    return;
  }
  StartCoroutine(Fill());
}

Routine FillImage::Fill() {
  // The image clamps its fill, so a full bar keeps the routine going while the object lives.
  while (image && image->fillAmount() <= 1.f) {
    image->fillAmount(image->fillAmount() + FillAmount * Speed * Time::deltaTime());
    co_await Seconds(0.01f);
  }
}

void FillImage::Describe(TypeInfo<FillImage>& t) {
  t.field("image", &FillImage::image)
      .field("FillAmount", &FillImage::FillAmount)
      .field("Speed", &FillImage::Speed);
}

REGISTER_TYPE(FillImage);
