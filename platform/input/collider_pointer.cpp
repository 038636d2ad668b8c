/*
 * Turns the sampled button state and pointer position into mouse hooks on one remembered collider.
 * The ray is cast on the down frame alone; later frames reuse that collider, so drag and release
 * reach it wherever the pointer has gone.
 */
#include "platform/input/collider_pointer.h"

#include "platform/core.h"
#include "platform/core/guarded_call.h"
#include "platform/physics/physics.h"
#include "platform/rendering/camera.h"

namespace {

using Hook = void (Behaviour::*)();

void Send(Collider& collider, Hook hook, const char* what) {
  GameObject& go = collider.gameObject();
  // A snapshot: a hook may add or remove components. Disabled behaviours hear these too, as
  // with triggers: a prop switched off mid-drag still hears its release.
  const std::vector<Behaviour*> behaviours = go.GetComponents<Behaviour>();
  for (Behaviour* b : behaviours) {
    // Tested before each call, because an earlier hook may have destroyed this behaviour or
    // switched the object off.
    if (!b->IsAlive() || !go.activeInHierarchy()) continue;
    GuardedCall(b, what, [&] { (b->*hook)(); });
  }
}

Collider* ColliderUnder(const Vector3& screenPosition) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, Mathf::Infinity,
                        Physics::DefaultRaycastLayers))
    return nullptr;
  return hit.collider();
}

}  // namespace

void ColliderPointer::Update(bool down, bool held, const Vector3& screenPosition) {
  if (down) {
    // A press that hits nothing stores null, which silences drag and release until the next press.
    m_pressed = Ref<Collider>(ColliderUnder(screenPosition));
    if (Collider* c = m_pressed.get()) Send(*c, &Behaviour::OnMouseDown, "OnMouseDown");
    return;
  }
  Collider* c = m_pressed.get();
  if (!c) return;
  if (held) {
    Send(*c, &Behaviour::OnMouseDrag, "OnMouseDrag");
    return;
  }
  // Cleared before the hooks run, so pressed() already reads null inside OnMouseUp.
  m_pressed = nullptr;
  Send(*c, &Behaviour::OnMouseUp, "OnMouseUp");
}
