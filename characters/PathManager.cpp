/*
 * Draws a line along the navigation path from the player to a goal. Awake claims the shared
 * instance and builds the line; each LateUpdate applies show, finds the player, gathers the live
 * targets and passes the first one to SetPath. The corners list outlives the frame, so SetPath can
 * redraw the old points when a query fails.
 */
#include "characters/PathManager.h"

#include "characters/PathTarget.h"
#include "framework/GameManager.h"
#include "framework/SingletonAccess.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/quaternion.h"
#include "platform/rendering/material.h"

namespace _Vantle {

Ref<PathManager> PathManager::_Instance;

PathManager* PathManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void PathManager::Awake() {
  ClaimInstance(_Instance, this);
  CreateLine();
}

void PathManager::OnDestroy() {
  // The line lives on an object of its own, so it has to be destroyed separately from this
  // component.
  if (m_lineObject) Destroy(m_lineObject.get());
}

void PathManager::CreateLine() {
  GameObject* go = GameObject::Create("PathLine");
  // The ribbon is laid out in its own plane; turned this way it lies flat and faces up.
  go->transform().rotation(Quaternion::Euler({90.f, 0.f, 0.f}));
  auto* line = go->AddComponent<LineRenderer>();
  // Material and texture mode are applied only here; changing the fields later does not reach a
  // line that already exists.
  line->sharedMaterial(pathMaterial.get());
  line->textureMode(textureMode);
  // The ribbon faces along its transform's Z axis instead of toward the camera, which is what
  // makes the rotation above matter.
  line->alignment(LineAlignment::TransformZ);
  line->receiveShadows(false);
  line->shadowCastingMode(ShadowCastingMode::Off);
  m_lineObject = Ref<GameObject>(go);
  m_PathLine = Ref<LineRenderer>(line);
}

Transform* PathManager::PlayerTransform() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->Player) return &gm->Player->transform();
  if (!m_loggedNoPlayer) {
    m_loggedNoPlayer = true;
    Log::Error(gm ? "PathManager.LateUpdate: the GameManager has no Player"
                  : "PathManager.LateUpdate: no GameManager");
  }
  return nullptr;
}

void PathManager::LateUpdate() {
  // Applied before show is worked out again, so when the last target goes, the line stays active
  // for this frame and is hidden at the next late update.
  if (m_PathLine) m_PathLine->gameObject().SetActive(show);
  Transform* player = PlayerTransform();
  m_PlayerNode = Ref<Transform>(player);
  if (!player) return;

  // Gathered into the kept list rather than through FindObjectsOfType, which builds new lists.
  pathtargets.clear();
  World::Current().ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& component : go.components())
      if (auto* target = dynamic_cast<PathTarget*>(component.get());
          target && target->IsAlive() && target->enabled())
        pathtargets.emplace_back(target);
  });
  if (pathtargets.empty()) {
    show = false;
    return;
  }
  show = true;
  // The goal is the first target met in the walk over the world's objects, not the nearest one.
  SetPath(player, &pathtargets.front()->transform());
}

void PathManager::SetPath(Transform* source, Transform* destination) {
  if (!source || !destination) {
    if (!m_loggedBadPath) {
      m_loggedBadPath = true;
      Log::Error("PathManager.SetPath: the source or the destination is not set");
    }
    return;
  }
  // Covers a call made before Awake or after the line was destroyed.
  if (!m_PathLine) CreateLine();

  if (NavMesh::CalculatePath(source->position(), destination->position(), NavMesh::AllAreas,
                             path)) {
    // Cleared only after a successful query. With pathOffset 0.1, a corner at (2, 0, 5) is stored
    // as (2, 0.1, 5).
    corners.clear();
    for (const Vector3& corner : path.corners())
      corners.push_back(corner + Vector3(0.f, pathOffset, 0.f));
  }
  m_PathLine->startWidth(pathWidth);
  m_PathLine->endWidth(pathWidth);
  // The count is set first because SetPositions fills only the points the line already has; a
  // shorter path also drops its surplus points here.
  m_PathLine->positionCount(static_cast<int>(corners.size()));
  m_PathLine->SetPositions(corners);
}

void PathManager::ShowPathToggle() {
  show = !show;
}

void PathManager::Describe(TypeInfo<PathManager>& t) {
  t.field("pathMaterial", &PathManager::pathMaterial)
      .field("textureMode", &PathManager::textureMode)
      .field("pathOffset", &PathManager::pathOffset)
      .field("pathWidth", &PathManager::pathWidth)
      .method<void()>("ShowPathToggle", &PathManager::ShowPathToggle)
      .method<void(bool)>("enabled", &Behaviour::enabled);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::PathManager, PathManager);
