#pragma once
// Time: the frame's clocks, the time scale and the tolerance every duration is judged by.
#include <cstdint>
#include <string>

// Summed frame steps fall a hair short of a round duration; within this much it counts as reached,
// so a wait ends on the frame a person would expect.
inline constexpr double kTimeTolerance = 1e-6;
inline bool TimeReached(double elapsed, double duration) {
  return elapsed >= duration - kTimeTolerance;
}

// Clocks of the current World (double precision, virtual).
struct Time {
  static float deltaTime();  // scaled; the fixed step inside fixed updates
  static float unscaledDeltaTime();
  static float timeScale();
  static void timeScale(float value);  // negative values are refused with a log line
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static std::int64_t frameCount();
  // Full precision, for the engine's own waits.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
};

struct Application {
  static int targetFrameRate();
  static void targetFrameRate(int fps);
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();  // the content folder
};
