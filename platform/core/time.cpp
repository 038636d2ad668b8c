/*
 * Answers time and application queries from the current World, so callers need not hold one.
 * Getters other than fixedDeltaTime end up in Read, which supplies a fallback when there is no
 * World; the setters then do nothing. The float time getters narrow what World returns.
 */
#include "platform/core/time.h"

#include "platform/core/world.h"

namespace {
// The fallback takes the type f returns, so both branches of the conditional agree and a literal
// is converted at the call.
template <class F>
auto Read(F f, decltype(f(std::declval<World&>())) fallback) {
  World* w = World::CurrentOrNull();
  return w ? f(*w) : fallback;
}
}  // namespace

float Time::deltaTime() {
  return static_cast<float>(Read([](World& w) { return w.DeltaTime(); }, 0.0));
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Read([](World& w) { return w.UnscaledDeltaTime(); }, 0.0));
}
// Without a World the scale reads 1, normal speed, because 0 would mean that game time stands
// still.
float Time::timeScale() {
  return static_cast<float>(Read([](World& w) { return w.TimeScale(); }, 1.0));
}
void Time::timeScale(float value) {
  if (World* w = World::CurrentOrNull()) w->SetTimeScale(value);
}
float Time::time() {
  return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
  return Read([](World& w) { return w.GameTime(); }, 0.0);
}
float Time::unscaledTime() {
  return static_cast<float>(unscaledTimeAsDouble());
}
double Time::unscaledTimeAsDouble() {
  return Read([](World& w) { return w.UnscaledTime(); }, 0.0);
}
float Time::realtimeSinceStartup() {
  return unscaledTime();
}
float Time::fixedDeltaTime() {
  return static_cast<float>(World::fixedDeltaTime);
}
float Time::fixedTime() {
  return static_cast<float>(Read([](World& w) { return w.FixedTime(); }, 0.0));
}
std::int64_t Time::frameCount() {
  return Read([](World& w) { return w.FrameCount(); }, std::int64_t{0});
}

int Application::targetFrameRate() {
  return Read([](World& w) { return w.targetFrameRate; }, -1);
}
void Application::targetFrameRate(int fps) {
  if (World* w = World::CurrentOrNull()) w->targetFrameRate = fps;
}
std::string Application::persistentDataPath() {
  return Read([](World& w) { return w.DataFolder().string(); }, std::string());
}
std::string Application::streamingAssetsPath() {
  return Read([](World& w) { return w.ContentFolder().string(); }, std::string());
}
