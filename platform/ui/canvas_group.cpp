/*
 * Works out the opacity and input switches acting on an object by climbing from it through its
 * parents. One walker, ForEachGroup, decides which groups count, and the three queries only
 * combine what it hands them.
 */
#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace {
// Visits the enabled groups acting on `go`, nearest first; `visit` returns false to stop.
template <class F>
void ForEachGroup(const GameObject& go, F&& visit) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool ignoreParents = false;
    for (const auto& c : t->gameObject().components()) {  // no list built: this runs every frame
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      // A disabled group is passed over completely, so its ignoreParentGroups does not end the
      // climb either.
      if (!g || !g->IsAlive() || !g->enabled()) continue;
      if (!visit(*g)) return;
      ignoreParents = ignoreParents || g->ignoreParentGroups;
    }
    // Tested only after the whole component list, so other groups on the same object still count.
    if (ignoreParents) return;
  }
}
}  // namespace

float CanvasGroup::alpha() const {
  return std::isnan(m_alpha) ? 0.f : Mathf::Clamp01(m_alpha);
}

float CanvasGroup::AlphaAt(const GameObject& go) {
  float a = 1.f;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    // Two groups of 0.5 one above the other give 0.25, or 0.5 if the lower one ignores its
    // parents.
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
  bool on = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    on = g.interactable;
    // The first group that is off settles the answer and ends the walk; with no groups the result
    // stays true.
    return on;
  });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
  bool on = true;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    on = g.blocksRaycasts;
    return on;
  });
  return on;
}

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::m_alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .method<void(float)>("alpha", &CanvasGroup::alpha)
      .method<void(bool)>("interactable", &CanvasGroup::SetInteractable)
      .method<void(bool)>("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}
REGISTER_TYPE(CanvasGroup);
