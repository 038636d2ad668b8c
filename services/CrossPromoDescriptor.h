#pragma once
// The promoted apps of one cross-promotion descriptor, in document order.
#include <memory>
#include <vector>

#include "services/AppItem.h"

struct CrossPromoDescriptor {
  int AppsCount = 0;
  // Shared with the placement's list, so weights reset while picking stay reset here too.
  std::vector<std::shared_ptr<AppItem>> Items;
};
