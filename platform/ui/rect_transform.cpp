/*
 * Places a UI rectangle from its anchors, pivot, size and anchored position, and writes the result
 * to the transform's local position. Layout is the core: it first takes back a move made on the
 * transform itself, then writes the place the rect values ask for. Getters run a layout before
 * they read, and setters that alter the size or the reference point go through Change, which also
 * lays out the children. Sizes are not cached but worked out up the parents at each call, ending
 * at a root canvas, which has the size of the screen.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"

namespace {
const RectTransform* ParentRect(const Transform& t) {
  return dynamic_cast<const RectTransform*>(t.parent());
}
}  // namespace

bool RectTransform::IsRootCanvas() const {
  if (!gameObject().GetComponent<Canvas>()) return false;
  for (const Transform* t = parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Vector2 RectTransform::RectSize() const {
  if (IsRootCanvas())
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const RectTransform* p = ParentRect(*this);
  Vector2 parentSize = p ? p->RectSize() : Vector2::zero();
  // The size delta is added to the span between the anchors: under an 800 wide parent, anchors 0
  // and 1 with a delta of -20 give 780, while equal anchors give the delta itself.
  return parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = ParentRect(*this);
  if (!p) return Vector2::zero();
  Vector2 size = p->RectSize();
  // Local space counts from the parent's pivot, so an 800 wide parent with pivot 0.5 starts at
  // -400.
  Vector2 parentMin = -Vector2::Scale(p->m_pivot, size);
  Vector2 low = parentMin + Vector2::Scale(m_anchorMin, size);
  Vector2 high = parentMin + Vector2::Scale(m_anchorMax, size);
  // The pivot picks the point between the two anchors: with that parent, anchors 0 and 1 and pivot
  // 0.5 give 0, and both anchors at 0 give -400.
  return low + Vector2::Scale(high - low, m_pivot);
}

void RectTransform::Layout() {
  if (IsRootCanvas()) {
    // An overlay canvas covers the screen: canvas pixels are screen pixels.
    Vector2 screen = RectSize();
    // The rect values of a root canvas are overwritten at each layout, so values set on it do not
    // last.
    m_anchorMin = m_anchorMax = Vector2::zero();
    m_pivot = {0.5f, 0.5f};
    m_sizeDelta = screen;
    Vector3 centre(screen.x / 2, screen.y / 2, 0.f);
    // Written only when it differs, so a layout that changes nothing leaves the transform
    // untouched.
    if (position() != centre) position(centre);
    m_anchoredPosition = Vector2(localPosition());
    // Remembered so that, should this stop being a root canvas, the next layout does not take the
    // centring for an outside move.
    m_appliedLocal = m_anchoredPosition;
    m_laidOut = true;
    return;
  }
  Vector3 local = localPosition();
  Vector2 reference = AnchorReference();
  // Someone moved the transform itself since the last layout (or, before the first one, since
  // this rect replaced the plain transform, which leaves hasChanged clear): that move wins.
  bool moved = m_laidOut ? Vector2(local) != m_appliedLocal : hasChanged;
  // With the reference at 100 and the transform moved to 130, the anchored position becomes 30 and
  // the move stays.
  if (moved) m_anchoredPosition = Vector2(local) - reference;
  Vector2 wanted = reference + m_anchoredPosition;
  // The local z is passed through, since the rect values only rule x and y.
  if (wanted != Vector2(local)) localPosition(Vector3(wanted.x, wanted.y, local.z));
  m_appliedLocal = wanted;
  m_laidOut = true;
}

void RectTransform::LayoutChildren() {
  for (Transform* child : children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (!rect || !rect->IsAlive()) continue;
    rect->Layout();
    rect->LayoutChildren();
  }
}

void RectTransform::LayoutChain() {
  std::vector<RectTransform*> chain;
  for (Transform* t = this; t; t = t->parent())
    if (auto* rect = dynamic_cast<RectTransform*>(t)) chain.push_back(rect);
  // Root first, because the layout of a root canvas resets its own pivot, from which the reference
  // points of its children are worked out.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Layout();
}

void RectTransform::ForceUpdateRectTransforms() {
  LayoutChain();
  LayoutChildren();
}

template <class F>
void RectTransform::Change(F&& change) {
  // Any outside move must be taken into the anchored position while the old values still hold;
  // after the change it would be measured from a different reference point.
  Layout();
  change();
  // Now the anchored position is kept and the local position follows the new values.
  Layout();
  // Children measure from this rect's size and pivot, so their local positions may have to change
  // too.
  LayoutChildren();
}

Vector2 RectTransform::anchoredPosition() const {
  Self().Layout();
  return m_anchoredPosition;
}
void RectTransform::anchoredPosition(const Vector2& v) {
  // Children count from this rect's own pivot, so moving it leaves their local values alone.
  Layout();
  m_anchoredPosition = v;
  Layout();
}

Vector2 RectTransform::sizeDelta() const {
  Self().Layout();
  return m_sizeDelta;
}
void RectTransform::sizeDelta(const Vector2& v) {
  Change([&] { m_sizeDelta = v; });
}
Vector2 RectTransform::anchorMin() const {
  Self().Layout();
  return m_anchorMin;
}
void RectTransform::anchorMin(const Vector2& v) {
  Change([&] { m_anchorMin = v; });
}
Vector2 RectTransform::anchorMax() const {
  Self().Layout();
  return m_anchorMax;
}
void RectTransform::anchorMax(const Vector2& v) {
  Change([&] { m_anchorMax = v; });
}
Vector2 RectTransform::pivot() const {
  Self().Layout();
  return m_pivot;
}
void RectTransform::pivot(const Vector2& v) {
  Change([&] { m_pivot = v; });
}

Vector2 RectTransform::offsetMin() const {
  Self().Layout();
  return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}
void RectTransform::offsetMin(const Vector2& v) {
  Change([&] {
    // The upper-right corner must stay put. With size 100, pivot 0.5 and anchored position 0 the
    // corners are -50 and 50; setting -30 gives an offset of 20, a size of 80 and an anchored
    // position of 10, so the corners are -30 and 50.
    Vector2 offset = v - (m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot));
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2::one() - m_pivot);
  });
}
Vector2 RectTransform::offsetMax() const {
  Self().Layout();
  return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}
void RectTransform::offsetMax(const Vector2& v) {
  Change([&] {
    Vector2 offset =
        v - (m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot));
    // The mirror case, which holds the lower-left corner: growth moves the pivot point by the
    // pivot's share of the offset.
    m_sizeDelta += offset;
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Change([&] {
    const RectTransform* p = ParentRect(*this);
    Vector2 parentSize = p ? p->RectSize() : Vector2::zero();
    int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves RectSize for the delta: to be 300 wide under an 800 wide parent with anchors 0 and 1,
    // it is -500.
    m_sizeDelta[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
  });
}

Rect RectTransform::rect() const {
  Self().Layout();
  Vector2 size = RectSize();
  Vector2 min = -Vector2::Scale(m_pivot, size);
  return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // World points depend on the ancestors' positions as well, so laying out this rect alone, as
  // rect() does, is not enough.
  Self().LayoutChain();
  Rect r = rect();
  return {TransformPoint(Vector3(r.xMin(), r.yMin(), 0.f)),
          TransformPoint(Vector3(r.xMin(), r.yMax(), 0.f)),
          TransformPoint(Vector3(r.xMax(), r.yMax(), 0.f)),
          TransformPoint(Vector3(r.xMax(), r.yMin(), 0.f))};
}

Rect RectTransform::screenRect() const {
  auto corners = GetWorldCorners();
  // All four corners are compared, because rotation or a negative scale can put a different corner
  // at each extreme.
  float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
  for (const Vector3& c : corners) {
    xmin = std::min(xmin, c.x);
    xmax = std::max(xmax, c.x);
    ymin = std::min(ymin, c.y);
    ymax = std::max(ymax, c.y);
  }
  return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  // The fields name the stored members, not the setters that run a layout.
  t.field("anchoredPosition", &RectTransform::m_anchoredPosition)
      .field("sizeDelta", &RectTransform::m_sizeDelta)
      .field("anchorMin", &RectTransform::m_anchorMin)
      .field("anchorMax", &RectTransform::m_anchorMax)
      .field("pivot", &RectTransform::m_pivot);
}
REGISTER_TYPE(RectTransform);
