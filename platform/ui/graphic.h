#pragma once
// Base of everything a canvas draws: a colour and whether it takes pointer raycasts.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/color.h"

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Whether pointer raycasts hit it (and so whether it covers what lies below).
  bool raycastTarget = true;

  RectTransform& rectTransform();
  // The nearest canvas at or above the object, if any.
  Canvas* canvas() const;

  void Awake() override;

  static void Describe(TypeInfo<Graphic>& t);

 protected:
  Graphic() = default;
};
