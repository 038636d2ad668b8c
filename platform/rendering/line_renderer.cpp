/*
 * Keeps a line's points in a vector whose length is the position count. The point setters write
 * within that length and never extend it, and single-point access goes through a shared index
 * check.
 */
#include "platform/rendering/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {
// Returns false after logging, so callers can skip the access; with no points, every index fails.
bool CheckIndex(const LineRenderer& line, int index) {
  if (index >= 0 && index < line.positionCount()) return true;
  Log::Error("LineRenderer on '" + line.gameObject().name + "': index " + std::to_string(index) +
             " is outside its " + std::to_string(line.positionCount()) + " points");
  return false;
}
}  // namespace

void LineRenderer::positionCount(int count) {
  // The max comes before the cast, since -1 as a size_t would ask for an enormous vector.
  // Shrinking drops points from the end; growing keeps those already set.
  m_positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (CheckIndex(*this, index)) m_positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // The log entry alone tells this zero from a real point at the origin.
  if (!CheckIndex(*this, index)) return Vector3::zero();
  return m_positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  // With 3 points held, 5 given write the first 3, and 2 given leave the third as it was.
  std::size_t n = std::min(positions.size(), m_positions.size());
  std::copy_n(positions.begin(), n, m_positions.begin());
}

void LineRenderer::Describe(TypeInfo<LineRenderer>& t) {
  t.base<Renderer>()
      .field("positions", &LineRenderer::m_positions)
      .field("startWidth", &LineRenderer::m_startWidth)
      .field("endWidth", &LineRenderer::m_endWidth)
      .field("startColor", &LineRenderer::m_startColor)
      .field("endColor", &LineRenderer::m_endColor)
      .field("useWorldSpace", &LineRenderer::m_useWorldSpace)
      .field("loop", &LineRenderer::m_loop)
      .field("alignment", &LineRenderer::m_alignment)
      .field("textureMode", &LineRenderer::m_textureMode);
}
REGISTER_TYPE(LineRenderer);
