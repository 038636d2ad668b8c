#pragma once
// A picture asset: its name and size in pixels. Pixel data comes with the image decoder.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class Texture2D : public ScriptableObject {
 public:
  int width = 0;
  int height = 0;

  Texture2D() = default;
  Texture2D(int w, int h) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h) {}

  static void Describe(TypeInfo<Texture2D>& t);
};
