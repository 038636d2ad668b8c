#pragma once
// Skinned mesh renderer: a renderer for animated characters, placed by designers. There is no
// skinning here, so a bake copies the shared mesh as it stands (its bind pose).
#include "platform/core/ref.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/renderer.h"

class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Mesh> sharedMesh;

  // Writes the current pose into `mesh`; an unset shared mesh bakes an empty one.
  void BakeMesh(Mesh& mesh) const;

  static void Describe(TypeInfo<SkinnedMeshRenderer>& t);
};
