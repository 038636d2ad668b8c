/*
 * Sizes a raw image's rect to the part of the texture it shows.
 */
#include "platform/ui/raw_image.h"

#include "platform/ui/rect_transform.h"

void RawImage::SetNativeSize() {
  // A 256 x 128 texture with a uvRect width of 0.5 and height of 1 gives 128 x 128.
  if (Texture2D* t = texture.get())
    rectTransform().sizeDelta({static_cast<float>(t->width) * uvRect.width,
                               static_cast<float>(t->height) * uvRect.height});
}

void RawImage::Describe(TypeInfo<RawImage>& t) {
  t.base<Graphic>()
      .field("texture", &RawImage::texture)
      .field("uvRect", &RawImage::uvRect)
      .method<void()>("SetNativeSize", &RawImage::SetNativeSize);
}
REGISTER_TYPE(RawImage);
