#pragma once
// Keeps a character's body on the ground beneath it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"
#include "platform/physics/layer_mask.h"

class Transform;

namespace _Vantle {

class CharacterController;

// The ground probe shared by characters: a few downward rays that ease the body's height (and
// optionally its tilt) toward the ground they find. Keeps no per-character state.
class Grounder : public ScriptableObject {
 public:
  bool HandleRotation = false;
  float PositionSpeed = 15.f;
  float RotationSpeed = 3.f;
  // Probe points in the body's local frame.
  std::vector<Vector3> GroundCheckOffset;
  bool Debuging = false;

  // Whether any ray hit; on a hit moves (and optionally tilts) m_Transform toward the ground.
  // The controller is passed for the asset's own use and not read.
  bool Grounded(Transform* m_Transform, float m_GroundCheckDistance,
                float m_GroundCheckDistanceOffset, LayerMask GroundMask,
                CharacterController* m_CharacterController) const;

  static void Describe(TypeInfo<Grounder>& t);
};

}  // namespace _Vantle
