#pragma once
// A scroll list: a content rect moved inside a viewport rect. A normalized position of 0 shows
// the content's left or bottom edge, 1 its right or top edge; content no larger than the
// viewport does not scroll.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector2.h"

class RectTransform;

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's own rect when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void normalizedPosition(const Vector2& value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void horizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void verticalNormalizedPosition(float value);
  // Nothing moves on its own here; kept for callers written against the usual API.
  void StopMovement() {}

  RectTransform& rectTransform();
  void Awake() override;

  static void Describe(TypeInfo<ScrollRect>& t);

 private:
  RectTransform* View() const;
  float Axis(int axis) const;
  // Whether the content moved.
  bool SetAxis(int axis, float value);
};
