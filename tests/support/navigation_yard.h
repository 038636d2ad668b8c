#pragma once
// A small walkable yard for navigation tests, built in code: a 20 x 20 m floor with its top at
// y = 0, a wall across the middle (x = 0, z from -6 to 6), and a 6 x 6 m island at x = 30 that
// only an optional off-mesh link reaches (from (9, 0, 0) on the floor to (28, 0, 0)).
#include "platform/core.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace yard {

inline const Vector3 kLinkStart{9, 0, 0};
inline const Vector3 kLinkEnd{28, 0, 0};

inline GameObject* StaticBox(const char* name, const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform().position(center);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->navigationStatic = true;
  return go;
}

inline void BuildFloorAndWall() {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  StaticBox("Wall", {0, 1, 0}, {1, 2, 12});
}

inline void BuildIsland() {
  StaticBox("Island", {30, -0.5f, 0}, {6, 1, 6});
}

inline OffMeshLink* BuildLink(const Vector3& start, const Vector3& end) {
  GameObject* from = GameObject::Create("LinkStart");
  from->transform().position(start);
  GameObject* to = GameObject::Create("LinkEnd");
  to->transform().position(end);
  auto* link = GameObject::Create("Link")->AddComponent<OffMeshLink>();
  link->startTransform = &from->transform();
  link->endTransform = &to->transform();
  return link;
}

// The whole yard as one scene; `withLink` adds the link to the island.
inline Scene& Load(World& world, bool withLink, const char* name = "Yard") {
  return world.LoadSceneNow(name, [withLink] {
    BuildFloorAndWall();
    BuildIsland();
    if (withLink) BuildLink(kLinkStart, kLinkEnd);
  });
}

inline NavMeshAgent* PlaceAgent(const Vector3& at) {
  GameObject* go = GameObject::Create("Agent");
  go->transform().position(at);
  return go->AddComponent<NavMeshAgent>();
}

}  // namespace yard
