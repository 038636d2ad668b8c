/*
 * Stores ambient light, fog and skybox in a service of the current World, reached by static
 * getters and setters. Each call looks the service up again, so the values follow whichever World
 * is current. Without one, setters do nothing and getters return fixed fallbacks.
 */
#include "platform/rendering/render_settings.h"

#include "platform/core/world.h"
#include "platform/rendering/material.h"

namespace {
struct SceneLighting : WorldServiceOf<SceneLighting> {
  explicit SceneLighting(World&) {}
  Color ambientLight{0.212f, 0.227f, 0.259f, 1.f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogDensity = 0.01f;
  Ref<Material> skybox;
};
SceneLighting* State() {
  return SceneLighting::Current();
}
}  // namespace

Color RenderSettings::ambientLight() {
  // The fallback is a default Color, not the starting ambient light given above.
  return State() ? State()->ambientLight : Color();
}
void RenderSettings::ambientLight(const Color& value) {
  if (SceneLighting* s = State()) s->ambientLight = value;
}
bool RenderSettings::fog() {
  return State() && State()->fog;
}
void RenderSettings::fog(bool value) {
  if (SceneLighting* s = State()) s->fog = value;
}
Color RenderSettings::fogColor() {
  return State() ? State()->fogColor : Color();
}
void RenderSettings::fogColor(const Color& value) {
  if (SceneLighting* s = State()) s->fogColor = value;
}
float RenderSettings::fogDensity() {
  // Without a World this reads 0, not the starting density of 0.01.
  return State() ? State()->fogDensity : 0.f;
}
void RenderSettings::fogDensity(float value) {
  if (SceneLighting* s = State()) s->fogDensity = value;
}
Material* RenderSettings::skybox() {
  // Null can mean no World or no skybox set.
  return State() ? State()->skybox.get() : nullptr;
}
void RenderSettings::skybox(Material* material) {
  if (SceneLighting* s = State()) s->skybox = material;
}
