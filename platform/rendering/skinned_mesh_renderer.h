#pragma once
#include "platform/rendering/renderer.h"

class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<SkinnedMeshRenderer>& t);
};
