/*
 * Steps the registered animators from a hook on the world's Animation phase, all with the same
 * delta time, after dropping refs whose animator is gone.
 */
#include "platform/animation/animator_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/time.h"

AnimatorSystem::AnimatorSystem(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::Animation, [this] { Step(); });
}

void AnimatorSystem::Add(Animator& animator) {
  // Compared by identity, so a repeated Add keeps the first position and does not step the
  // animator twice.
  for (const Ref<Animator>& r : m_animators)
    if (r.Identity() == &animator) return;
  m_animators.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(m_animators, [&](const Ref<Animator>& r) { return r.Identity() == &animator; });
}

void AnimatorSystem::Step() {
  std::erase_if(m_animators, [](const Ref<Animator>& r) { return !r; });
  // Walking m_animators itself would break if a callback called Add or Remove; one added now waits
  // for the next step.
  m_snapshot = m_animators;
  if (m_world.ReverseOrder()) std::reverse(m_snapshot.begin(), m_snapshot.end());
  const float dt = Time::deltaTime();
  for (const Ref<Animator>& r : m_snapshot) {
    Animator* animator = r.get();
    // One disabled or destroyed by an earlier animator's callbacks in this step is skipped.
    if (animator && animator->isActiveAndEnabled()) animator->Step(dt);
  }
  m_snapshot.clear();
}
