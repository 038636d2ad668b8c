/*
 * Asks for the rect transform in Awake, so the mask has a rectangle early.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/ui/ui_rect.h"

RectTransform& RectMask2D::rectTransform() {
  return EnsureRectTransform(*this);
}

void RectMask2D::Awake() {
  rectTransform();
}

void RectMask2D::Describe(TypeInfo<RectMask2D>&) {}
REGISTER_TYPE(RectMask2D);
