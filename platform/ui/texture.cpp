/*
 * Registers the texture's width and height as described fields.
 */
#include "platform/ui/texture.h"

void Texture2D::Describe(TypeInfo<Texture2D>& t) {
  t.field("width", &Texture2D::width).field("height", &Texture2D::height);
}
REGISTER_TYPE(Texture2D);
