#pragma once
// Foot grounder stand-ins: they keep their weight (which game code fades with the ground
// state) and plant no foot.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/ik/full_body_biped_ik.h"

class FootGrounder : public Behaviour {
 public:
  float weight = 1;  // 0..1

  static void Describe(TypeInfo<FootGrounder>& t);
};

// Legs solved by simple limb solvers.
class GrounderIK : public FootGrounder {
 public:
  static void Describe(TypeInfo<GrounderIK>& t);
};

// Feet of a full-body biped solver.
class GrounderFBBIK : public FootGrounder {
 public:
  Ref<FullBodyBipedIK> ik;

  static void Describe(TypeInfo<GrounderFBBIK>& t);
};

// Four legs.
class GrounderQuadruped : public FootGrounder {
 public:
  static void Describe(TypeInfo<GrounderQuadruped>& t);
};
