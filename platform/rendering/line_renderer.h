#pragma once
// Line renderer: points, widths and texture mode, kept as state.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/rendering/renderer.h"

enum class LineAlignment { View, TransformZ };
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

template <>
struct EnumNames<LineAlignment> {
  static constexpr std::pair<LineAlignment, const char*> values[] = {
      {LineAlignment::View, "View"}, {LineAlignment::TransformZ, "TransformZ"}};
};
template <>
struct EnumNames<LineTextureMode> {
  static constexpr std::pair<LineTextureMode, const char*> values[] = {
      {LineTextureMode::Stretch, "Stretch"},
      {LineTextureMode::Tile, "Tile"},
      {LineTextureMode::DistributePerSegment, "DistributePerSegment"},
      {LineTextureMode::RepeatPerSegment, "RepeatPerSegment"}};
};

// A polyline drawn as a ribbon. Its points are kept exactly as set.
class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(m_positions.size()); }
  // Grows with points at the origin; negative counts as 0.
  void positionCount(int count);
  // An index outside 0..positionCount-1 is a set-up error: logged, nothing changes.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Writes the first min(positionCount, size) points; set positionCount first.
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& GetPositions() const { return m_positions; }

  float startWidth() const { return m_startWidth; }
  void startWidth(float value) { m_startWidth = value; }
  float endWidth() const { return m_endWidth; }
  void endWidth(float value) { m_endWidth = value; }
  Color startColor() const { return m_startColor; }
  void startColor(const Color& value) { m_startColor = value; }
  Color endColor() const { return m_endColor; }
  void endColor(const Color& value) { m_endColor = value; }
  bool useWorldSpace() const { return m_useWorldSpace; }
  void useWorldSpace(bool value) { m_useWorldSpace = value; }
  bool loop() const { return m_loop; }
  void loop(bool value) { m_loop = value; }
  LineAlignment alignment() const { return m_alignment; }
  void alignment(LineAlignment value) { m_alignment = value; }
  LineTextureMode textureMode() const { return m_textureMode; }
  void textureMode(LineTextureMode value) { m_textureMode = value; }

  static void Describe(TypeInfo<LineRenderer>& t);

 private:
  std::vector<Vector3> m_positions;
  float m_startWidth = 1.f;
  float m_endWidth = 1.f;
  Color m_startColor = Color::white();
  Color m_endColor = Color::white();
  bool m_useWorldSpace = true;
  bool m_loop = false;
  LineAlignment m_alignment = LineAlignment::View;
  LineTextureMode m_textureMode = LineTextureMode::Stretch;
};
