#pragma once
// A designer-set float range that can pick a random value.
#include "platform/core/field_codec.h"

// A designer-set float range; no order between min and max is enforced.
struct MinMax {
  float min = 0;
  float max = 0;

  MinMax() = default;
  MinMax(float min_, float max_) : min(min_), max(max_) {}

  float Min() const { return min; }
  void Min(float v) { min = v; }
  float Max() const { return max; }
  void Max(float v) { max = v; }
  // Uniform between min and max, both ends included.
  float RandomValue() const;
  float Clamp(float value) const;

  static void DescribeRecord(RecordInfo<MinMax>& r) {
    r.field("min", &MinMax::min).field("max", &MinMax::max);
  }
};

// Designer-tool annotation giving the slider range of a MinMax field; no effect at run time.
struct MinMaxSliderAttribute {
  MinMaxSliderAttribute(float min, float max) : m_Min(min), m_Max(max) {}
  float Min() const { return m_Min; }
  float Max() const { return m_Max; }

 private:
  float m_Min;
  float m_Max;
};
