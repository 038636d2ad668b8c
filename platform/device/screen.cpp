#include "platform/device/screen.h"

#include "platform/core/world.h"

namespace {
struct ScreenState : WorldService {
  explicit ScreenState(World&) {}
  int width = 1920;
  int height = 1080;
  float dpi = 400;
  int sleepTimeout = -2;  // the system setting
};
ScreenState* State() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<ScreenState>() : nullptr;
}
}  // namespace

int Screen::width() {
  return State() ? State()->width : 0;
}
int Screen::height() {
  return State() ? State()->height : 0;
}
float Screen::dpi() {
  return State() ? State()->dpi : 0;
}
void Screen::SetResolution(int w, int h) {
  if (ScreenState* s = State()) {
    s->width = w < 0 ? 0 : w;
    s->height = h < 0 ? 0 : h;
  }
}
void Screen::SetDpi(float d) {
  if (ScreenState* s = State()) s->dpi = d < 0 ? 0 : d;
}
int Screen::sleepTimeout() {
  return State() ? State()->sleepTimeout : 0;
}
void Screen::sleepTimeout(int value) {
  if (ScreenState* s = State()) s->sleepTimeout = value;
}
