#pragma once
// A texture drawn in a rect, without a sprite (downloaded pictures, render targets).
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/texture.h"

class RawImage : public Graphic {
 public:
  Ref<Texture2D> texture;
  // The part of the texture shown, in 0..1 texture coordinates.
  Rect uvRect{0.f, 0.f, 1.f, 1.f};

  void SetNativeSize();

  static void Describe(TypeInfo<RawImage>& t);
};
