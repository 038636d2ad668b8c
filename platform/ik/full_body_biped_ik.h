#pragma once
// Full-body biped solver stand-in: effectors (targets and weights) and limb bend goals, kept
// as set for tests to read back. Nothing is solved.
#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

enum class FullBodyBipedEffector {
  Body = 0,
  LeftShoulder = 1,
  RightShoulder = 2,
  LeftThigh = 3,
  RightThigh = 4,
  LeftHand = 5,
  RightHand = 6,
  LeftFoot = 7,
  RightFoot = 8,
};

template <>
struct EnumNames<FullBodyBipedEffector> {
  static constexpr std::pair<FullBodyBipedEffector, const char*> values[] = {
      {FullBodyBipedEffector::Body, "Body"},
      {FullBodyBipedEffector::LeftShoulder, "LeftShoulder"},
      {FullBodyBipedEffector::RightShoulder, "RightShoulder"},
      {FullBodyBipedEffector::LeftThigh, "LeftThigh"},
      {FullBodyBipedEffector::RightThigh, "RightThigh"},
      {FullBodyBipedEffector::LeftHand, "LeftHand"},
      {FullBodyBipedEffector::RightHand, "RightHand"},
      {FullBodyBipedEffector::LeftFoot, "LeftFoot"},
      {FullBodyBipedEffector::RightFoot, "RightFoot"}};
};

enum class FullBodyBipedChain { LeftArm = 0, RightArm = 1, LeftLeg = 2, RightLeg = 3 };

template <>
struct EnumNames<FullBodyBipedChain> {
  static constexpr std::pair<FullBodyBipedChain, const char*> values[] = {
      {FullBodyBipedChain::LeftArm, "LeftArm"},
      {FullBodyBipedChain::RightArm, "RightArm"},
      {FullBodyBipedChain::LeftLeg, "LeftLeg"},
      {FullBodyBipedChain::RightLeg, "RightLeg"}};
};

struct IKEffector {
  Ref<Transform> target;  // followed when set; else position and rotation
  float positionWeight = 0;
  float rotationWeight = 0;
  Vector3 position;
  Quaternion rotation;
};

// The goal a limb's middle joint (elbow, knee) bends toward.
struct IKBendConstraint {
  Ref<Transform> bendGoal;
  float weight = 0;
};

class FullBodyBipedIK : public Behaviour {
 public:
  float weight = 1;  // the whole solver's weight, 0..1

  // A value outside the enumeration is logged once and gets a scratch record.
  IKEffector& GetEffector(FullBodyBipedEffector effector);
  const IKEffector& GetEffector(FullBodyBipedEffector effector) const;
  IKBendConstraint& GetBendConstraint(FullBodyBipedChain chain);
  const IKBendConstraint& GetBendConstraint(FullBodyBipedChain chain) const;

  static void Describe(TypeInfo<FullBodyBipedIK>& t);

 private:
  std::array<IKEffector, 9> m_effectors;
  std::array<IKBendConstraint, 4> m_bendConstraints;
  mutable IKEffector m_scratchEffector;
  mutable IKBendConstraint m_scratchBend;
  mutable bool m_loggedBadIndex = false;
};
