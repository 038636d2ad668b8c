#pragma once
// A placement's tile in a scrolling list: the part the ads layer needs (that it is there).
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class ScrollViewAdsController : public Behaviour {
 public:
  static void Describe(TypeInfo<ScrollViewAdsController>& t);
};
