#pragma once
#include <cstdint>
#include <string>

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
