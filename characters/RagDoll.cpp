#include "characters/RagDoll.h"

#include "platform/animation/animator.h"
#include "platform/core.h"
#include "platform/math/random.h"

void RagDoll::Start() {
  time = Random::Range(1.f, 4.f);
}

void RagDoll::Update() {
  counter += Time::deltaTime();
  if (counter <= time) return;
  // Every frame from then on, as something else may switch it back on.
  if (auto* animator = GetComponent<Animator>()) animator->enabled(false);
}

void RagDoll::Describe(TypeInfo<RagDoll>& t) {
  t.field("time", &RagDoll::time).field("counter", &RagDoll::counter);
}

REGISTER_TYPE(RagDoll);
