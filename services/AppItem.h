#pragma once
// One promoted app as the cross-promotion descriptor lists it.
#include <optional>
#include <string>
#include <vector>

#include "services/AdWeight.h"

struct AppItem {
  std::string AppTitle;
  std::string AppDescription;
  // Image addresses, index 0 first.
  std::vector<std::string> IconUrl;
  // The Android package id.
  std::string Id;
  // Absent when the descriptor entry has none.
  std::optional<AdWeight> m_Probability;
};
