#pragma once
// Plain values shared by the animator, its controller asset and state behaviours.
#include <string_view>
#include <utility>

#include "platform/core/field_codec.h"

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

template <>
struct EnumNames<AnimatorControllerParameterType> {
  static constexpr std::pair<AnimatorControllerParameterType, const char*> values[] = {
      {AnimatorControllerParameterType::Float, "Float"},
      {AnimatorControllerParameterType::Int, "Int"},
      {AnimatorControllerParameterType::Bool, "Bool"},
      {AnimatorControllerParameterType::Trigger, "Trigger"}};
};

// How a transition condition compares its parameter with the threshold.
enum class AnimatorConditionMode {
  If = 1,
  IfNot = 2,
  Greater = 3,
  Less = 4,
  Equals = 6,
  NotEqual = 7
};

template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::pair<AnimatorConditionMode, const char*> values[] = {
      {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
      {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
      {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
};

// A snapshot of one playing state, as the animator's queries and state behaviours see it.
struct AnimatorStateInfo {
  int fullPathHash = 0;   // hash of "Layer.State"
  int shortNameHash = 0;  // hash of "State"
  int tagHash = 0;
  // Grows past 1 as the state plays on: the whole part counts completed loops.
  float normalizedTime = 0;
  float length = 0;  // seconds of one cycle
  float speed = 1;   // the state's own playback speed
  bool loop = false;

  // Matches the short name or the full path ("Base Layer.Jump").
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

// The humanoid bones that GetBoneTransform finds by their conventional object names.
// Numbers follow the usual humanoid numbering, so content written with numbers keeps working.
enum class HumanBodyBones {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
  LeftToes = 19,
  RightToes = 20,
  LeftEye = 21,
  RightEye = 22,
  Jaw = 23,
  UpperChest = 54,
  LastBone = 55,
};

template <>
struct EnumNames<HumanBodyBones> {
  static constexpr std::pair<HumanBodyBones, const char*> values[] = {
      {HumanBodyBones::Hips, "Hips"},
      {HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
      {HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
      {HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
      {HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
      {HumanBodyBones::LeftFoot, "LeftFoot"},
      {HumanBodyBones::RightFoot, "RightFoot"},
      {HumanBodyBones::Spine, "Spine"},
      {HumanBodyBones::Chest, "Chest"},
      {HumanBodyBones::Neck, "Neck"},
      {HumanBodyBones::Head, "Head"},
      {HumanBodyBones::LeftShoulder, "LeftShoulder"},
      {HumanBodyBones::RightShoulder, "RightShoulder"},
      {HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
      {HumanBodyBones::RightUpperArm, "RightUpperArm"},
      {HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
      {HumanBodyBones::RightLowerArm, "RightLowerArm"},
      {HumanBodyBones::LeftHand, "LeftHand"},
      {HumanBodyBones::RightHand, "RightHand"},
      {HumanBodyBones::LeftToes, "LeftToes"},
      {HumanBodyBones::RightToes, "RightToes"},
      {HumanBodyBones::LeftEye, "LeftEye"},
      {HumanBodyBones::RightEye, "RightEye"},
      {HumanBodyBones::Jaw, "Jaw"},
      {HumanBodyBones::UpperChest, "UpperChest"},
  };
};

// The object name a bone goes by in a rig; null for LastBone and unknown values.
const char* HumanBoneName(HumanBodyBones bone);

// The hash the animator uses for state, tag and parameter names (CRC-32 of the text).
int AnimatorNameHash(std::string_view name);
