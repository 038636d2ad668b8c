#pragma once
// The simulated phone's hardware facts (model, memory, identifier) for the World.
#include <string>

// The device of the current World. Each World starts from the same simulated phone; tests and
// the program may change any value.
struct SystemInfo {
  static std::string deviceModel();
  static void deviceModel(std::string value);
  static std::string deviceUniqueIdentifier();
  static void deviceUniqueIdentifier(std::string value);
  // Megabytes.
  static int systemMemorySize();
  static void systemMemorySize(int megabytes);
  static std::string operatingSystem();
  static void operatingSystem(std::string value);
};
