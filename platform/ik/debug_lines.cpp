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
  World* world = World::CurrentOrNull();
  if (!world) return;
  DebugLines* lines = world->FindService<DebugLines>();
  if (!lines || !lines->recording) return;
  lines->Add({from, to, color, duration, Time::frameCount()});
}

void DebugDraw::Ray(const Vector3& start, const Vector3& direction, const Color& color,
                    float duration) {
  Line(start, start + direction, color, duration);
}

void DebugDraw::Record(bool on) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  DebugLines& lines = world->Service<DebugLines>();
  lines.recording = on;
  if (!on) lines.Clear();
}

const std::vector<DebugLine>& DebugDraw::Lines() {
  static const std::vector<DebugLine> none;
  World* world = World::CurrentOrNull();
  DebugLines* lines = world ? world->FindService<DebugLines>() : nullptr;
  return lines ? lines->Lines() : none;
}
