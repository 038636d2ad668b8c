#pragma once
// The root of a UI tree. Screen-space overlay only: canvas pixels are screen pixels, and a
// root canvas always covers the whole screen.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class RectTransform;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Root canvases with a higher order draw, and take clicks, above the others.
  int sortingOrder = 0;

  // No canvas above it.
  bool isRootCanvas() const;
  Canvas& rootCanvas();
  float scaleFactor() const { return 1.f; }
  RectTransform& rectTransform();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<Canvas>& t);
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::pair<Canvas::RenderMode, const char*> values[] = {
      {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}};
};
