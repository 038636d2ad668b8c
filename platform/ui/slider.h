#pragma once
// A value in a range. The value is always clamped to [minValue, maxValue] (and rounded with
// wholeNumbers); onValueChanged is raised only when a write changes it.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float value() const;
  void value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value's place in the range, 0..1.
  float normalizedValue() const;
  void normalizedValue(float t);

  // Changing the range clamps the value again (and raises onValueChanged if it moves).
  float minValue() const { return m_minValue; }
  void minValue(float v);
  float maxValue() const { return m_maxValue; }
  void maxValue(float v);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void wholeNumbers(bool v);

  void OnEnable() override;

  static void Describe(TypeInfo<Slider>& t);

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);

  float m_minValue = 0.f;
  float m_maxValue = 1.f;
  bool m_wholeNumbers = false;
  float m_value = 0.f;
};
