/*
 * Stores a light's settings behind getters and setters that share a name; nothing here computes
 * lighting. The intensity setter is the only one that alters its input.
 */
#pragma once
// Lights: type, colour and intensity, kept as state for tests to read back.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/color.h"

enum class LightType { Spot, Directional, Point };

// Pairs each value with its text; a new LightType needs an entry here too.
template <>
struct EnumNames<LightType> {
  static constexpr std::pair<LightType, const char*> values[] = {
      {LightType::Spot, "Spot"},
      {LightType::Directional, "Directional"},
      {LightType::Point, "Point"}};
};

class Light : public Behaviour {
 public:
  LightType type() const { return m_type; }
  void type(LightType value) { m_type = value; }
  float intensity() const { return m_intensity; }
  // Negative intensities are taken as 0.
  void intensity(float value) { m_intensity = value < 0.f ? 0.f : value; }
  Color color() const { return m_color; }
  void color(const Color& value) { m_color = value; }
  float range() const { return m_range; }
  void range(float value) { m_range = value; }

  static void Describe(TypeInfo<Light>& t);

 private:
  // A new light is a white point light of intensity 1 and range 10.
  LightType m_type = LightType::Point;
  float m_intensity = 1.f;
  Color m_color = Color::white();
  float m_range = 10.f;
};
