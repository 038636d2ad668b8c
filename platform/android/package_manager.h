#pragma once
// The current activity's package manager, as far as the game asks it: whether another app can be
// launched. The stand-in keeps the installed packages of the live World and can be told to fail.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a failed query of the Android bridge throws.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackageManager {
  // True when `packageId` has a launch intent (it is installed). Throws AndroidJavaException
  // while a failure is set. False without a World.
  static bool HasLaunchIntent(std::string_view packageId);

  static void Install(std::string packageId);
  static void Uninstall(std::string_view packageId);
  // Every later query throws with `message`; an empty message makes queries answer again.
  static void FailQueries(std::string message);
  // The ids asked about, in order.
  static std::vector<std::string> Queries();
};
