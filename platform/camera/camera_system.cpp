/*
 * Keeps the enabled virtual cameras and brains, and decides which camera is live and when each
 * brain moves. Two phase hooks call UpdateBrains, one after physics and one at the camera step,
 * and a brain's update method settles which of the two runs it. The brain's Step then comes back
 * here through Best.
 */
#include "platform/camera/camera_system.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"

CameraSystem::CameraSystem(World& world) {
  // A fixed-update brain moves after each fixed step (seeing the bodies where the step put
  // them) and not at the camera step.
  world.AddPhaseHook(FramePhase::AfterPhysics, [this] { UpdateBrains(true); });
  world.AddPhaseHook(FramePhase::Camera, [this] { UpdateBrains(false); });
}

void CameraSystem::Add(VirtualCamera& camera) {
  // Each activation takes a higher number, so switching a camera off and on again makes it win
  // ties.
  camera.m_activation = m_nextActivation++;
  // Dropping any old entry for this camera, along with dead ones, keeps the list free of
  // duplicates.
  std::erase_if(m_cameras, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
  m_cameras.emplace_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
  std::erase_if(m_cameras, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}

void CameraSystem::Add(CameraBrain& brain) {
  std::erase_if(m_brains, [&](const Ref<CameraBrain>& r) { return !r || r.get() == &brain; });
  m_brains.emplace_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
  std::erase_if(m_brains, [&](const Ref<CameraBrain>& r) { return !r || r.get() == &brain; });
}

VirtualCamera* CameraSystem::Best() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : m_cameras) {
    VirtualCamera* c = r.get();
    if (!c || !c->IsLive()) continue;
    // Priorities 10, 20 and 20 with activation orders 3, 1 and 2 pick the last camera.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

void CameraSystem::UpdateBrains(bool fixedStep) {
  // By index: a brain's update may enable or disable others.
  for (std::size_t i = 0; i < m_brains.size(); ++i) {
    CameraBrain* brain = m_brains[i].get();
    if (!brain) continue;
    const bool fixed = brain->updateMethod == CameraBrain::UpdateMethod::FixedUpdate;
    if (fixed != fixedStep) continue;
    World& world = World::Current();
    brain->Step(fixedStep ? World::fixedDeltaTime : world.DeltaTime());
  }
}
