#pragma once
// Clips what lies below it to its rect: outside it nothing below takes pointer raycasts.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class RectTransform;

class RectMask2D : public Behaviour {
 public:
  RectTransform& rectTransform();
  void Awake() override;

  static void Describe(TypeInfo<RectMask2D>& t);
};
