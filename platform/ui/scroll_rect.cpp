/*
 * Converts between normalized scroll positions and the place of the content, one axis at a time.
 * Nothing is cached: Axis works the position out from the current screen rects, and SetAxis moves
 * the content by the distance still missing. The public setters go through SetAxis and raise
 * onValueChanged only when it reports a move.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_rect.h"

RectTransform& ScrollRect::rectTransform() {
  return EnsureRectTransform(*this);
}

void ScrollRect::Awake() {
  rectTransform();
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

float ScrollRect::Axis(int axis) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return 0.f;
  Rect cr = c->screenRect();
  Rect vr = v->screenRect();
  float hidden = cr.size()[axis] - vr.size()[axis];
  float offset = vr.min()[axis] - cr.min()[axis];
  // With nothing hidden there is no range to divide by, so the result is just 1 when the content
  // starts left of or below the viewport's low edge, else 0.
  if (hidden <= 0.f) return offset > 0.f ? 1.f : 0.f;
  // For a viewport of 0..100 and content of -50..250, hidden is 200 and offset 50, giving 0.25.
  // The result is not clamped, so content moved past an edge reads below 0 or above 1.
  return offset / hidden;
}

bool ScrollRect::SetAxis(int axis, float value) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  Rect cr = c->screenRect();
  Rect vr = v->screenRect();
  float hidden = cr.size()[axis] - vr.size()[axis];
  if (hidden <= 0.f) return false;
  // The inverse of Axis: with 200 hidden and the viewport at 0, a value of 0.25 puts the content's
  // low edge at -50.
  float wantedMin = vr.min()[axis] - Mathf::Clamp01(value) * hidden;
  float move = wantedMin - cr.min()[axis];
  if (move == 0.f) return false;
  Vector3 p = c->position();
  if (axis == 0)
    p.x += move;
  else
    p.y += move;
  c->position(p);
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  return {Axis(0), Axis(1)};
}

void ScrollRect::normalizedPosition(const Vector2& value) {
  bool moved = horizontal && SetAxis(0, value.x);
  // SetAxis stands before the || so the vertical axis still moves when the horizontal one already
  // has; a move on both axes raises one event.
  moved = (vertical && SetAxis(1, value.y)) || moved;
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::horizontalNormalizedPosition(float value) {
  if (horizontal && SetAxis(0, value)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::verticalNormalizedPosition(float value) {
  if (vertical && SetAxis(1, value)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Describe(TypeInfo<ScrollRect>& t) {
  t.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .event("onValueChanged", &ScrollRect::onValueChanged)
      .method<void(float)>("horizontalNormalizedPosition",
                           &ScrollRect::horizontalNormalizedPosition)
      .method<void(float)>("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition);
}
REGISTER_TYPE(ScrollRect);
