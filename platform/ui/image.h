#pragma once
// A sprite drawn in a rect, optionally filled only in part (bars, radial timers).
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Clamped to 0..1 (NaN reads as 0), also when content set it out of range.
  float fillAmount() const;
  void fillAmount(float value) { m_fillAmount = value; }
  // The rect takes the sprite's pixel size.
  void SetNativeSize();

  static void Describe(TypeInfo<Image>& t);

 private:
  float m_fillAmount = 1.f;
};

template <>
struct EnumNames<Image::Type> {
  static constexpr std::pair<Image::Type, const char*> values[] = {{Image::Type::Simple, "Simple"},
                                                                   {Image::Type::Sliced, "Sliced"},
                                                                   {Image::Type::Tiled, "Tiled"},
                                                                   {Image::Type::Filled, "Filled"}};
};

template <>
struct EnumNames<Image::FillMethod> {
  static constexpr std::pair<Image::FillMethod, const char*> values[] = {
      {Image::FillMethod::Horizontal, "Horizontal"},
      {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial90, "Radial90"},
      {Image::FillMethod::Radial180, "Radial180"},
      {Image::FillMethod::Radial360, "Radial360"}};
};
