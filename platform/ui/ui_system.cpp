/*
 * Keeps a world's canvases and event systems and finds what lies under a screen point. RaycastAll
 * walks the tree of each active root canvas with a HitCollector, gathers the graphics hit and
 * sorts them top-most first. Registration order matters: the canvas added last wins a tie in
 * sorting order, while the first active event system is the current one. SyncScreen runs before
 * the walk so the rects match the present screen size.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace {

// The canvas index serves only the sort and is dropped when the results are copied out.
struct Candidate {
  RaycastResult result;
  int canvasIndex;
};

// Made anew for each root canvas, so depth starts at 0 in each; the output list is shared by all
// of them.
class HitCollector {
 public:
  HitCollector(const Vector2& point, int sortingOrder, int canvasIndex, std::vector<Candidate>& out)
      : m_point(point), m_sortingOrder(sortingOrder), m_canvasIndex(canvasIndex), m_out(out) {}

  void Visit(GameObject& go, bool isRoot) {
    // Returning early from Visit leaves out the children as well.
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // A disabled nested canvas draws nothing of its tree.
    if (!isRoot)
      if (Canvas* c = go.GetComponent<Canvas>(); c && !c->enabled()) return;
    auto* rect = dynamic_cast<RectTransform*>(&go.transform());
    // A mask that does not contain the point hides its whole subtree, even children whose own
    // rects do contain it.
    if (RectMask2D* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && rect)
      if (!rect->ContainsScreenPoint(m_point)) return;
    for (Graphic* g : go.GetComponents<Graphic>()) {
      // Counted before the tests, so a graphic's depth does not depend on the point. A parent's
      // image gets 0 and its two children 1 and 2, which puts the later child on top.
      int depth = m_depth++;
      if (!g->enabled() || !g->raycastTarget || !rect) continue;
      if (!rect->ContainsScreenPoint(m_point) || !CanvasGroup::BlocksRaycastsAt(go)) continue;
      RaycastResult r;
      r.gameObject = &go;
      r.graphic = g;
      r.sortingOrder = m_sortingOrder;
      r.depth = depth;
      r.screenPosition = m_point;
      m_out.push_back({r, m_canvasIndex});
    }
    // Copy: a child's hooks cannot run here, but keep the walk independent of the live list.
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children) Visit(child->gameObject(), false);
  }

 private:
  Vector2 m_point;
  int m_sortingOrder;
  int m_canvasIndex;
  std::vector<Candidate>& m_out;
  int m_depth = 0;
};

template <class T>
void RemoveEntry(std::vector<Ref<T>>& list, const T& item) {
  // Also drops references that have gone empty, so each add or remove tidies the list.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

}  // namespace

UiSystem::UiSystem(World& world) {
  world.AddPhaseHook(FramePhase::Input, [this] { SyncScreen(); });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first prevents duplicates and moves a canvas that is added again to the end, on top
  // of others with its sorting order.
  RemoveEntry(m_canvases, canvas);
  m_canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  RemoveEntry(m_canvases, canvas);
}

void UiSystem::AddEventSystem(EventSystem& eventSystem) {
  RemoveEntry(m_eventSystems, eventSystem);
  m_eventSystems.emplace_back(&eventSystem);
}

void UiSystem::RemoveEventSystem(EventSystem& eventSystem) {
  RemoveEntry(m_eventSystems, eventSystem);
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (const Ref<EventSystem>& r : m_eventSystems)
    if (EventSystem* es = r.get(); es && es->isActiveAndEnabled()) return es;
  return nullptr;
}

void UiSystem::SyncScreen() {
  int w = Screen::width();
  int h = Screen::height();
  // The stored size starts at -1 by -1, so the first call with a real screen size lays everything
  // out.
  if (w == m_screenWidth && h == m_screenHeight) return;
  // Stored before the layout, so a call to SyncScreen from within it returns at once.
  m_screenWidth = w;
  m_screenHeight = h;
  // A copy, so the loop stays valid if the layout adds or removes a canvas.
  std::vector<Ref<Canvas>> canvases = m_canvases;
  for (const Ref<Canvas>& r : canvases)
    if (Canvas* c = r.get(); c && c->isRootCanvas()) c->rectTransform().ForceUpdateRectTransforms();
}

std::vector<RaycastResult> UiSystem::RaycastAll(const Vector2& point) {
  SyncScreen();
  std::vector<RaycastResult> results;
  if (!Screen::Contains(point)) return results;

  std::vector<Candidate> hits;
  int canvasIndex = 0;
  std::vector<Ref<Canvas>> canvases = m_canvases;
  for (const Ref<Canvas>& r : canvases) {
    Canvas* c = r.get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // Nested canvases are skipped by the loop and reached through their root's walk, so their
    // graphics carry the root's sorting order.
    HitCollector(point, c->sortingOrder, canvasIndex++, hits).Visit(c->gameObject(), true);
  }
  // Top-most first; among canvases of the same order the one enabled last lies on top.
  std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.result.sortingOrder != b.result.sortingOrder)
      return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    // Within one canvas the graphic visited last comes first: depths 0, 1 and 4 end up as 4, 1, 0.
    return a.result.depth > b.result.depth;
  });
  for (Candidate& h : hits) {
    // The place after sorting, so index 0 is the top-most hit.
    h.result.index = static_cast<int>(results.size());
    results.push_back(h.result);
  }
  return results;
}
