/*
 * Signs a canvas on with the UiSystem while it is enabled, and finds the root of a canvas tree by
 * climbing the parents.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  // The climb goes on to the top and each canvas found replaces the last, so the outermost wins;
  // with none above, the result is this canvas.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

RectTransform& Canvas::rectTransform() {
  return EnsureRectTransform(*this);
}

void Canvas::Awake() {
  rectTransform();
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddCanvas(*this);
  rectTransform().ForceUpdateRectTransforms();
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Existing()) ui->RemoveCanvas(*this);
}

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.field("renderMode", &Canvas::renderMode).field("sortingOrder", &Canvas::sortingOrder);
}
REGISTER_TYPE(Canvas);
