/*
 * Both passes walk the renderers or colliders found from this object downward and end by
 * destroying this component, so another pass needs the component added again.
 */
#include "framework/GenerateColliders.h"

#include "platform/core.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/mesh_renderer.h"

int GenerateColliders::GanerateColliders() {
  int added = 0;
  for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
    GameObject& go = renderer->gameObject();
    // A collider of another kind counts too: an object with a box collider gets no mesh collider.
    if (go.GetComponent<Collider>()) continue;
    auto* collider = go.AddComponent<MeshCollider>();
    // Without a MeshFilter the collider is still added and counted, but no mesh is assigned here.
    if (auto* filter = go.GetComponent<MeshFilter>()) collider->sharedMesh = filter->sharedMesh;
    Debug::Log("Add MeshCollider To Object Named " + go.name);
    ++added;
  }
  Destroy(this);
  return added;
}

int GenerateColliders::RemoveColliders() {
  int removed = 0;
  for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
    Destroy(collider);
    ++removed;
  }
  Destroy(this);
  return removed;
}

void GenerateColliders::Describe(TypeInfo<GenerateColliders>&) {}

REGISTER_TYPE(GenerateColliders);
