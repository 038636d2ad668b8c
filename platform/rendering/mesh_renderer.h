#pragma once
#include "platform/rendering/renderer.h"

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<MeshRenderer>& t);
};
