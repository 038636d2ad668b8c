#pragma once
// Designer tool: bakes a skinned mesh's current pose into a plain mesh on a new object placed
// where this one stands, then removes itself.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;

class SkinMeshToMesh : public Behaviour {
 public:
  Ref<SkinnedMeshRenderer> skinmesh;
  // Of the object the last Convert made.
  Ref<MeshRenderer> mesh;
  Ref<MeshFilter> meshfilter;

  // Returns the new object, or null (logged) without a skinned mesh.
  GameObject* Convert();

  static void Describe(TypeInfo<SkinMeshToMesh>& t);
};
