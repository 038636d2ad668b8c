#pragma once
// The guide line: a ribbon on the ground along the navigation path from the player to the first
// enabled goal marker, rebuilt after every frame's updates.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/rendering/line_renderer.h"

class GameObject;
class Material;
class PathTarget;
class Transform;

namespace _Vantle {

class PathManager : public Behaviour {
 public:
  Ref<LineRenderer> m_PathLine;
  Ref<Material> pathMaterial;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  Ref<Transform> m_PlayerNode;
  float pathOffset = 0.f;
  float pathWidth = 0.f;
  // The drawn points: the last good path's corners raised by pathOffset.
  std::vector<Vector3> corners;
  NavMeshPath path;
  std::vector<Ref<PathTarget>> pathtargets;
  bool show = false;

  // The stored manager, or the first one of the loaded scenes when none is stored or it is gone.
  static PathManager* Instance();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Recomputes the path between the two and redraws the line; a failed query keeps the old line.
  void SetPath(Transform* source, Transform* destination);
  // Takes effect at the next late update, which first applies `show` and then sets it again.
  void ShowPathToggle();

  static void Describe(TypeInfo<PathManager>& t);

 private:
  void CreateLine();
  // The player's transform of the game manager; null (logged once) when it is missing.
  Transform* PlayerTransform();

  Ref<GameObject> m_lineObject;
  bool m_loggedNoPlayer = false;
  bool m_loggedBadPath = false;

  static Ref<PathManager> _Instance;
};

}  // namespace _Vantle
