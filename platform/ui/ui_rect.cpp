/*
 * Returns an object's rect transform, adding one when its transform is a plain one.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

RectTransform& EnsureRectTransform(GameObject& go) {
  if (auto* rect = dynamic_cast<RectTransform*>(&go.transform())) return *rect;
  // The transform is fetched again after this, as the cast relies on the added component having
  // become the object's transform.
  go.AddComponent<RectTransform>();
  return static_cast<RectTransform&>(go.transform());
}

RectTransform& EnsureRectTransform(Component& c) {
  return EnsureRectTransform(c.gameObject());
}
