#pragma once
// Scene-wide lighting and fog settings of the World.
#include "platform/math/color.h"

class Material;

// Scene-wide lighting and fog of the current World.
struct RenderSettings {
  static Color ambientLight();
  static void ambientLight(const Color& value);
  static bool fog();
  static void fog(bool value);
  static Color fogColor();
  static void fogColor(const Color& value);
  static float fogDensity();
  static void fogDensity(float value);
  static Material* skybox();
  static void skybox(Material* material);
};
