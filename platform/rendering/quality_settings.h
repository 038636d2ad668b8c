#pragma once
// Quality levels of the World and the record of each change.
#include <string>
#include <vector>

// Quality levels of the current World. A World starts with "Low", "Medium" and "High", at "High".
struct QualitySettings {
  struct Change {
    int level;
    bool applyExpensiveChanges;
  };

  static std::vector<std::string> names();
  // Replaces the levels (tests, settings); the current level is kept when it still exists,
  // else it becomes the last one.
  static void SetNames(std::vector<std::string> levelNames);
  static int GetQualityLevel();
  // An index outside the levels is a set-up error: logged, and the level stays.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // Every accepted SetQualityLevel, in order.
  static std::vector<Change> changes();
};
