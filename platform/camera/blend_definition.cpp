/*
 * Turns normalized blend time into the incoming camera's weight, by a fixed formula for each style
 * or by the custom curve, and registers the fields that scene data can set.
 */
#include "platform/camera/blend_definition.h"

#include "platform/math/mathf.h"

float CameraBlendDefinition::Weight(float t) const {
  t = Mathf::Clamp01(t);
  switch (style) {
    case Style::Cut:
      return 1.f;
    case Style::EaseInOut:
      // Flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625, and t = 0.5 gives 0.5.
      return t * t * (3.f - 2.f * t);
    case Style::EaseIn:
      return t * t;
    case Style::EaseOut:
      return 1.f - (1.f - t) * (1.f - t);
    case Style::Linear:
      return t;
    case Style::Custom:
      return customCurve.length() == 0 ? t : Mathf::Clamp01(customCurve.Evaluate(t));
  }
  return t;
}

void CameraBlendDefinition::DescribeRecord(RecordInfo<CameraBlendDefinition>& r) {
  r.field("style", &CameraBlendDefinition::style)
      .field("time", &CameraBlendDefinition::time)
      .field("customCurve", &CameraBlendDefinition::customCurve);
}

void CameraBlendAsset::Describe(TypeInfo<CameraBlendAsset>& t) {
  t.field("blend", &CameraBlendAsset::blend);
}
REGISTER_TYPE(CameraBlendAsset);
