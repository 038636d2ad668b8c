/*
 * Carries out a simulated click and says why when it cannot. Click starts from an object, finds
 * its control, tests each condition in turn and then raycasts at the control's centre to see
 * whether it is really on top. ClickAt starts from the raycast and takes whatever handler it leads
 * to. Both end in Refuse, which logs and returns false, or in Deliver, which selects the object
 * and calls its handler.
 */
#include "platform/ui/ui_input.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/math/format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace {

// Two views of one object: the component gives its identity and owner, the interface takes the
// call. Both are null when no handler was found.
struct Handler {
  Component* component = nullptr;
  IPointerClickHandler* click = nullptr;
};

// The first enabled click handler at or above `go`, as a pointer event bubbles up.
Handler FindHandler(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->IsAlive()) continue;
      auto* click = dynamic_cast<IPointerClickHandler*>(c.get());
      if (!click) continue;
      // A disabled behaviour is passed over and the search goes on upwards, so a handler on a
      // parent can take the click instead. A handler that is not a Behaviour has no such state to
      // check.
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      return {c.get(), click};
    }
  }
  return {};
}

bool Refuse(const std::string& what, const std::string& reason) {
  Log::Warning("UI: click on " + what + " refused: " + reason);
  return false;
}

std::string Quoted(const GameObject& go) {
  return "'" + go.name + "'";
}

std::string PointText(const Vector2& p) {
  return "(" + FormatFloat(p.x) + ", " + FormatFloat(p.y) + ")";
}

void Deliver(Handler handler, const Vector2& point, const RaycastResult& hit) {
  GameObject& go = handler.component->gameObject();
  EventSystem* es = EventSystem::current();
  if (es) es->SetSelectedGameObject(&go);
  // The event system may be null here; the click is delivered all the same, without a selection.
  PointerEventData data(es);
  data.position = point;
  data.clickCount = 1;
  data.pointerCurrentRaycast = hit;
  data.pointerPress = &go;
  // Comes last because the handler can run any code; nothing after it uses the clicked object.
  handler.click->OnPointerClick(data);
}

}  // namespace

bool UiInput::Click(GameObject* target) {
  if (!target || !target->IsAlive()) return Refuse("nothing", "the object is missing");
  return Click(*target);
}

bool UiInput::Click(GameObject& target) {
  if (!target.IsAlive()) return Refuse(Quoted(target), "the object is destroyed");
  const std::string what = Quoted(target);
  if (!target.activeInHierarchy()) return Refuse(what, "it is inactive");

  // The control itself, enabled or not, so a disabled one is named as such.
  Selectable* control = nullptr;
  // Finds the nearest Selectable that also takes clicks, so a plain Slider on the way up is passed
  // over. The inner break leaves only the component loop; the !control test ends the climb.
  for (Transform* t = &target.transform(); t && !control; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (dynamic_cast<IPointerClickHandler*>(s)) {
        control = s;
        break;
      }
  if (!control) return Refuse(what, "it has no button");
  if (!control->enabled()) return Refuse(what, "its button is disabled");
  // The flag and the groups are tested apart, not through IsInteractable, so the log can name the
  // one that refused.
  if (!control->interactable) return Refuse(what, "it is not interactable");
  if (!CanvasGroup::InteractableAt(control->gameObject()))
    return Refuse(what, "a canvas group above it is not interactable");
  if (!CanvasGroup::BlocksRaycastsAt(control->gameObject()))
    return Refuse(what, "a canvas group above it does not block raycasts");
  Canvas* canvas = control->GetComponentInParent<Canvas>();
  if (!canvas) return Refuse(what, "it is not on a canvas");
  // The nearer canvas needs only its enabled flag: the target is active in the hierarchy, so the
  // objects above it are too.
  if (!canvas->rootCanvas().isActiveAndEnabled() || !canvas->enabled())
    return Refuse(what, "its canvas is disabled");

  Vector2 point = control->rectTransform().screenRect().center();
  if (!Screen::Contains(point))
    return Refuse(what, "its centre " + PointText(point) + " is off the screen");

  UiSystem* ui = UiSystem::Current();
  // Without a UI system the list stays empty and the click is refused like a miss.
  std::vector<RaycastResult> hits = ui ? ui->RaycastAll(point) : std::vector<RaycastResult>{};
  if (hits.empty()) return Refuse(what, "nothing at its centre takes raycasts");
  GameObject& top = *hits.front().gameObject;
  Handler handler = FindHandler(top);
  // Compares the handler, not the object hit: a label on top of its own button leads up to that
  // button and passes, while a panel from elsewhere leads to another handler or none.
  if (handler.component != control) return Refuse(what, "it is covered by " + Quoted(top));
  Deliver(handler, point, hits.front());
  return true;
}

bool UiInput::ClickAt(const Vector2& point) {
  const std::string what = PointText(point);
  UiSystem* ui = UiSystem::Current();
  std::vector<RaycastResult> hits = ui ? ui->RaycastAll(point) : std::vector<RaycastResult>{};
  if (hits.empty()) return Refuse(what, "nothing there takes raycasts");
  GameObject& top = *hits.front().gameObject;
  Handler handler = FindHandler(top);
  if (!handler.component) return Refuse(what, Quoted(top) + " is not a button");
  auto* control = dynamic_cast<Selectable*>(handler.component);
  // A handler that is not a Selectable has no interactable state and gets the click directly.
  if (control && !control->IsInteractable())
    return Refuse(what, Quoted(handler.component->gameObject()) + " is not interactable");
  Deliver(handler, point, hits.front());
  return true;
}
