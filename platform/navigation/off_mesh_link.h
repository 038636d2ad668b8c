#pragma once
// A hand-placed connection between two spots of the navigation mesh (a jump, a ladder, a gap),
// baked into the mesh with it while enabled. Agents stop at its start until told to cross.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class Transform;

class OffMeshLink : public Behaviour {
 public:
  Ref<Transform> startTransform;
  Ref<Transform> endTransform;
  bool biDirectional = true;

  // A scene with navigation content has its mesh baked, and its errors told, as it activates.
  void OnEnable() override;
  static void Describe(TypeInfo<OffMeshLink>& t);
};

// The link an agent stands on: where it was entered and where it leads.
struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos;
  Vector3 endPos;
};
