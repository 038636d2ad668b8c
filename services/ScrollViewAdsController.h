#pragma once
// A placement's tile in a scrolling list: out of the list until its placement has apps, then
// back at the position it was made at.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class InHouseManager;
class ScrollRect;

class ScrollViewAdsController : public Behaviour {
 public:
  // Real seconds out of the list before the placement's apps are looked at.
  static constexpr double kListWait = 0.1;
  // Real seconds at the end of the list before the tile moves back to its own place.
  static constexpr double kPlaceWait = 0.3;

  // The scroll view above the tile.
  Ref<ScrollRect> m_ScrollRect;
  // The tile's own placement.
  Ref<InHouseManager> m_ScrollViewAdd;
  // The tile's position among its siblings when it was made.
  int childIndex = 0;

  void Awake() override;
  void Start() override;

  static void Describe(TypeInfo<ScrollViewAdsController>& t);

 private:
  Routine PlaceInList();
};
