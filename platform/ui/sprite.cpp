/*
 * Works out a sprite's size in pixels and builds sprites at run time. A built sprite takes its
 * name from its texture, if it has one.
 */
#include "platform/ui/sprite.h"

Vector2 Sprite::size() const {
  // The rect counts as empty only when both sides are 0; a rect of 0 by 10 is returned as it is.
  if (rect.width != 0 || rect.height != 0) return rect.size();
  if (Texture2D* t = texture.get())
    return {static_cast<float>(t->width), static_cast<float>(t->height)};
  return Vector2::zero();
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = texture;
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  if (texture) sprite->name = texture->name;
  return sprite;
}

void Sprite::Describe(TypeInfo<Sprite>& t) {
  t.field("texture", &Sprite::texture)
      .field("rect", &Sprite::rect)
      .field("pivot", &Sprite::pivot)
      .field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}
REGISTER_TYPE(Sprite);
