#pragma once
// Mesh collider: kept as the mesh it was given; in queries and the step it stands for the box
// around that mesh (there is no triangle collision here).
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

class Mesh;

class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh;
  bool convex = false;

  PhysicsShape WorldShape() const override;
  static void Describe(TypeInfo<MeshCollider>& t);
};
