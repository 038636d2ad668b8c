#pragma once
// Mesh renderer: a plain renderer placed by designers.
#include "platform/rendering/renderer.h"

class MeshRenderer : public Renderer {
 public:
  static void Describe(TypeInfo<MeshRenderer>& t);
};
