/*
 * Passes game code's debug lines to the World's DebugLines service, which stores them while
 * recording and counts those past its capacity.
 */
#include "platform/ik/debug_lines.h"

#include "platform/core/time.h"

void DebugLines::Add(const DebugLine& line) {
  if (!recording) return;
  if (m_lines.size() >= kCapacity) {
    ++m_dropped;
    return;
  }
  m_lines.push_back(line);
}

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  DebugLines* lines = DebugLines::Existing();
  if (!lines || !lines->recording) return;
  lines->Add({from, to, color, duration, Time::frameCount()});
}

void DebugDraw::Ray(const Vector3& start, const Vector3& direction, const Color& color,
                    float duration) {
  // The direction's length counts: from (1,0,0) along (0,2,0) the line ends at (1,2,0).
  Line(start, start + direction, color, duration);
}

void DebugDraw::Record(bool on) {
  DebugLines* lines = DebugLines::Current();
  if (!lines) return;
  lines->recording = on;
  if (!on) lines->Clear();
}

const std::vector<DebugLine>& DebugDraw::Lines() {
  // Static, so the reference returned without a service outlives the call.
  static const std::vector<DebugLine> none;
  DebugLines* lines = DebugLines::Existing();
  return lines ? lines->Lines() : none;
}
