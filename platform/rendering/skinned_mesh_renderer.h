#pragma once
// Skinned mesh renderer: a renderer for animated characters, placed by designers.
#include "platform/rendering/renderer.h"

class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<SkinnedMeshRenderer>& t);
};
