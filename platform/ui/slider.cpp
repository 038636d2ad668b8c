/*
 * Keeps a slider's value inside its range. Writes through the setters end in Set, which clamps,
 * compares with the stored value, stores and then notifies. The range setters store the new limit
 * first and then apply the old value again.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/math/mathf.h"

float Slider::Clamp(float v) const {
  // NaN compares false with everything, so it is turned into the minimum before the clamp and the
  // change test.
  if (std::isnan(v)) v = m_minValue;
  float clamped = Mathf::Clamp(v, m_minValue, m_maxValue);
  return m_wholeNumbers ? Mathf::Round(clamped) : clamped;
}

float Slider::value() const {
  // Clamped on reading too, because a value filled in through the described field bypasses Set
  // until OnEnable runs.
  return Clamp(m_value);
}

void Slider::Set(float v, bool notify) {
  float next = Clamp(v);
  // The clamped value is compared, so writing 5 to a 0..1 slider already at 1 raises nothing.
  if (next == m_value) return;
  m_value = next;
  if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
  if (m_minValue == m_maxValue) return 0.f;
  return Mathf::InverseLerp(m_minValue, m_maxValue, value());
}

void Slider::normalizedValue(float t) {
  value(Mathf::Lerp(m_minValue, m_maxValue, t));
}

void Slider::minValue(float v) {
  m_minValue = v;
  Set(m_value, true);
}

void Slider::maxValue(float v) {
  // Lowering the maximum from 1 to 0.5 with a value of 0.8 stores 0.5 and raises the event once.
  m_maxValue = v;
  Set(m_value, true);
}

void Slider::wholeNumbers(bool v) {
  m_wholeNumbers = v;
  Set(m_value, true);
}

void Slider::OnEnable() {
  // Content may hold a value outside its range; bring it in without telling anyone.
  Set(m_value, false);
}

void Slider::Describe(TypeInfo<Slider>& t) {
  t.base<Selectable>()
      .field("minValue", &Slider::m_minValue)
      .field("maxValue", &Slider::m_maxValue)
      .field("wholeNumbers", &Slider::m_wholeNumbers)
      .field("value", &Slider::m_value)
      .event("onValueChanged", &Slider::onValueChanged)
      .method<void(float)>("value", &Slider::value)
      .method<void(float)>("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .method<void(float)>("normalizedValue", &Slider::normalizedValue);
}
REGISTER_TYPE(Slider);
