#pragma once
// How the camera brain goes from one virtual camera to the next.
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_codec_math.h"
#include "platform/core/registry.h"
#include "platform/math/curve.h"

struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut, EaseIn, EaseOut, Linear, Custom };

  Style style = Style::EaseInOut;
  float time = 2.f;  // seconds
  // Blend weight (0..1) over normalized time (0..1); read only by the Custom style.
  AnimationCurve customCurve;

  CameraBlendDefinition() = default;
  CameraBlendDefinition(Style s, float t) : style(s), time(t) {}
  CameraBlendDefinition(AnimationCurve curve, float t)
      : style(Style::Custom), time(t), customCurve(std::move(curve)) {}

  // A cut, or a blend of no length.
  bool IsCut() const { return style == Style::Cut || !(time > 0.f); }
  // Weight of the incoming camera at normalized time t (clamped to 0..1): EaseInOut 3t^2 - 2t^3,
  // EaseIn t^2, EaseOut 1 - (1 - t)^2, Linear t, Custom the curve clamped to 0..1 (an empty
  // curve blends linearly), Cut 1.
  float Weight(float t) const;

  static void DescribeRecord(RecordInfo<CameraBlendDefinition>& r);
};

template <>
struct EnumNames<CameraBlendDefinition::Style> {
  using S = CameraBlendDefinition::Style;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Cut, "Cut"},         {S::EaseInOut, "EaseInOut"}, {S::EaseIn, "EaseIn"},
      {S::EaseOut, "EaseOut"}, {S::Linear, "Linear"},       {S::Custom, "Custom"}};
};

// A blend definition kept as a data asset, so scene wiring can hand one to a method:
//   {"type": "CameraBlendAsset", "fields": {"blend": {"style": "EaseOut", "time": 0.5}}}
class CameraBlendAsset : public ScriptableObject {
 public:
  CameraBlendDefinition blend;

  static void Describe(TypeInfo<CameraBlendAsset>& t);
};
