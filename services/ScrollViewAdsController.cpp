/*
 * Takes a tile out of its scrolling list and puts it back once its placement has apps. Awake must
 * note the sibling index and find the scroll view above while the tile still has its parent,
 * because the coroutine begun in Start detaches it at once. A placement without apps after the
 * wait leaves the tile detached, and a true NoCPPurchased destroys the whole object in Awake.
 */
#include "services/ScrollViewAdsController.h"

#include "ads/AdsManager.h"
#include "framework/SetUpError.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "services/InHouseManager.h"

namespace {
constexpr const char* kComponent = "ScrollViewAdsController";
}  // namespace

void ScrollViewAdsController::Awake() {
  childIndex = transform().GetSiblingIndex();
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    _Vantle::LogSetUpError(kComponent, "Awake", "no AdsManager in the loaded scenes");
    return;
  }
  if (ads->NoCPPurchased()) {
    Destroy(gameObject());
    return;
  }
  m_ScrollRect = GetComponentInParent<ScrollRect>();
  m_ScrollViewAdd = GetComponent<InHouseManager>();
  if (!m_ScrollViewAdd) {
    _Vantle::LogSetUpError(kComponent, "Awake", "no InHouseManager on the tile");
    return;
  }
  if (m_ScrollViewAdd->PromoWindow) m_ScrollViewAdd->PromoWindow->SetActive(false);
}

void ScrollViewAdsController::Start() {
  if (!m_ScrollViewAdd) return;  // reported when it was made
  StartCoroutine(PlaceInList());
}

Routine ScrollViewAdsController::PlaceInList() {
  // Out of the list, so an empty tile leaves no gap while the placement loads.
  transform().SetParent(nullptr, true);
  co_await RealSeconds(kListWait);
  // Fetched after the wait and checked again, because the placement can go away in the meantime.
  InHouseManager* placement = m_ScrollViewAdd.get();
  if (placement && !placement->Apps.empty()) {
    RectTransform* content = m_ScrollRect ? m_ScrollRect->content.get() : nullptr;
    if (!content) {
      _Vantle::LogSetUpError(kComponent, "Start", "no scroll view content above the tile");
    } else {
      transform().SetParent(content, true);
      // The tile enters at the end and moves only after the second wait. One made at index 2 that
      // joins five others sits at index 5 for 0.3 seconds, then goes to 2.
      transform().SetAsLastSibling();
      if (placement->PromoWindow) placement->PromoWindow->SetActive(true);
      co_await RealSeconds(kPlaceWait);
      transform().SetSiblingIndex(childIndex);
    }
  }
  // Reached with or without a place in the list, so the scale ends at one either way.
  transform().localScale(Vector3::one());
}

void ScrollViewAdsController::Describe(TypeInfo<ScrollViewAdsController>& t) {
  t.field("m_ScrollRect", &ScrollViewAdsController::m_ScrollRect)
      .field("m_ScrollViewAdd", &ScrollViewAdsController::m_ScrollViewAdd)
      .field("childIndex", &ScrollViewAdsController::childIndex);
}
REGISTER_TYPE(ScrollViewAdsController);
