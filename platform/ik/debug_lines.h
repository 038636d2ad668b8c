#pragma once
// Debug lines drawn by game code (probe rays, blocking rays). Nothing is shown headless:
// they are dropped, or recorded while a test or tool asks for them.
#include <cstddef>
#include <vector>

#include "platform/core/world.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
  float duration = 0;
  std::int64_t frame = 0;
};

class DebugLines : public WorldServiceOf<DebugLines> {
 public:
  explicit DebugLines(World&) {}

  bool recording = false;
  // Past this many lines new ones are counted as dropped, so a forgotten recorder stays small.
  static constexpr std::size_t kCapacity = 65536;

  void Add(const DebugLine& line);
  const std::vector<DebugLine>& Lines() const { return m_lines; }
  std::size_t Dropped() const { return m_dropped; }
  void Clear() {
    m_lines.clear();
    m_dropped = 0;
  }

 private:
  std::vector<DebugLine> m_lines;
  std::size_t m_dropped = 0;
};

// What game code calls. Without a live World, or while nobody records, the line is dropped.
struct DebugDraw {
  static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::white(),
                   float duration = 0);
  static void Ray(const Vector3& start, const Vector3& direction,
                  const Color& color = Color::white(), float duration = 0);
  // Switches recording on the current World; off also forgets what was recorded.
  static void Record(bool on);
  // The lines recorded on the current World (empty when none is live).
  static const std::vector<DebugLine>& Lines();
};
