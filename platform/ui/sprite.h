#pragma once
// A region of a texture drawn by an image. Its rect is in texture pixels; an empty rect means
// the whole texture.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"
#include "platform/ui/texture.h"

class Sprite : public ScriptableObject {
 public:
  Ref<Texture2D> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;

  // Size in pixels.
  Vector2 size() const;

  // A sprite made at run time (from a downloaded picture); the caller owns it.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f);

  static void Describe(TypeInfo<Sprite>& t);
};
