#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
//
// The rect values (anchors, pivot, size, anchored position) drive the transform's local
// position, so on a screen-space overlay canvas an element's world position is the screen pixel
// of its pivot. Writes through the plain Transform API (position, SetParent keeping the world
// pose) are taken back into the anchored position at the next layout; re-parenting without
// keeping the world pose keeps the anchored position. The local position inherited from the
// plain transform a rect replaced does not count: until the rect's values or the transform are
// written, the rect values (from content, or the defaults) place it.
#include <array>

#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"
#include "platform/ui/rect.h"

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchoredPosition() const;
  void anchoredPosition(const Vector2& v);
  Vector2 sizeDelta() const;
  void sizeDelta(const Vector2& v);
  Vector2 anchorMin() const;
  void anchorMin(const Vector2& v);
  Vector2 anchorMax() const;
  void anchorMax(const Vector2& v);
  Vector2 pivot() const;
  void pivot(const Vector2& v);
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void offsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void offsetMax(const Vector2& v);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The screen rectangle (the bounds of the world corners; a canvas is screen-space overlay).
  Rect screenRect() const;
  bool ContainsScreenPoint(const Vector2& point) const { return screenRect().Contains(point); }

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Lays this rect and every rect below it out again now.
  void ForceUpdateRectTransforms();

  static void Describe(TypeInfo<RectTransform>& t);

 private:
  bool IsRootCanvas() const;
  Vector2 RectSize() const;
  // The point of the parent's local space that the anchored position counts from.
  Vector2 AnchorReference() const;
  // The layout is a cache of the rect values: readers bring it up to date, so they go through
  // these (const_cast inside the const readers).
  void Layout();
  void LayoutChildren();
  // Lays out the ancestors from the root down, then this rect.
  void LayoutChain();
  RectTransform& Self() const { return const_cast<RectTransform&>(*this); }
  // Changes a rect value keeping the anchored position, then lays out what depends on it.
  template <class F>
  void Change(F&& change);

  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100.f, 100.f};
  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};

  // Layout cache: the local x and y this rect last wrote.
  Vector2 m_appliedLocal;
  bool m_laidOut = false;
};
