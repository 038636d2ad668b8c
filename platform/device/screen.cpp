/*
 * Serves the screen's size, density and sleep setting from the current World's ScreenState.
 * Without a state, getters return 0, Contains is false and setters do nothing.
 */
#include "platform/device/screen.h"

#include "platform/core/world.h"

namespace {
struct ScreenState : WorldServiceOf<ScreenState> {
  explicit ScreenState(World&) {}
  int width = 1920;
  int height = 1080;
  float dpi = 400;
  int sleepTimeout = -2;  // the system setting
};
ScreenState* State() {
  return ScreenState::Current();
}
}  // namespace

int Screen::width() {
  const ScreenState* s = State();
  return s ? s->width : 0;
}
int Screen::height() {
  const ScreenState* s = State();
  return s ? s->height : 0;
}
// At width 1920, x = 1919.5 is inside and x = 1920 is not. A zero width or height contains no
// point.
bool Screen::Contains(const Vector2& p) {
  const ScreenState* s = State();
  return s && p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(s->width) &&
         p.y < static_cast<float>(s->height);
}
float Screen::dpi() {
  const ScreenState* s = State();
  return s ? s->dpi : 0;
}
void Screen::SetResolution(int w, int h) {
  if (ScreenState* s = State()) {
    // Negative sizes become 0, so SetResolution(-5, 720) gives 0 by 720.
    s->width = w < 0 ? 0 : w;
    s->height = h < 0 ? 0 : h;
  }
}
void Screen::SetDpi(float d) {
  if (ScreenState* s = State()) s->dpi = d < 0 ? 0 : d;
}
int Screen::sleepTimeout() {
  const ScreenState* s = State();
  return s ? s->sleepTimeout : 0;
}
void Screen::sleepTimeout(int value) {
  if (ScreenState* s = State()) s->sleepTimeout = value;
}
