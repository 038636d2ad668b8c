/*
 * Keeps one pair of scale factors and a call count per World. Each call looks the state up afresh;
 * without it, a resize is dropped and the getters report full size.
 */
#include "platform/rendering/scalable_buffer_manager.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"

namespace {
struct BufferState : WorldServiceOf<BufferState> {
  explicit BufferState(World&) {}
  float width = 1.f;
  float height = 1.f;
  int resizes = 0;
};
BufferState* State() {
  return BufferState::Current();
}
}  // namespace

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
  BufferState* s = State();
  if (!s) return;
  s->width = Mathf::Clamp01(widthScale);
  s->height = Mathf::Clamp01(heightScale);
  // Counts calls, not changes: the same scales passed twice add two.
  ++s->resizes;
}

float ScalableBufferManager::widthScaleFactor() {
  BufferState* s = State();
  return s ? s->width : 1.f;
}

float ScalableBufferManager::heightScaleFactor() {
  BufferState* s = State();
  return s ? s->height : 1.f;
}

int ScalableBufferManager::resizeCount() {
  BufferState* s = State();
  return s ? s->resizes : 0;
}
