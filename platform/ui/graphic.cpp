/*
 * Makes sure a graphic has its rect transform from Awake on, and looks up its canvas through the
 * parents.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_rect.h"

RectTransform& Graphic::rectTransform() {
  return EnsureRectTransform(*this);
}

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
  // Called for its effect alone; the returned reference is not needed.
  rectTransform();
}

void Graphic::Describe(TypeInfo<Graphic>& t) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}
REGISTER_TYPE(Graphic);
