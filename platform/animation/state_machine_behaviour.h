#pragma once
// Script attached to animator states in a controller. Each animator gets its own instances, so
// a behaviour may keep per-character state in its fields.
//
// In a controller file a state lists them by registered type name with their fields:
//   "behaviours": [{"type": "m_AnimatorSetBool", "fields": {"BoolString": "Jumping"}}]
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator_types.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

class Animator;

class StateMachineBehaviour : public ScriptableObject {
 public:
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  // After the animator's root motion of the step was applied or handed to OnAnimatorMove.
  virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

  static void Describe(TypeInfo<StateMachineBehaviour>& t);
};

// How a state makes its behaviour instances: from content (type name and fields) or from code.
struct StateBehaviourEntry {
  std::string type;
  std::function<std::unique_ptr<StateMachineBehaviour>()> make;
};

// {"type": "RegisteredName", "fields": {...}}. Fields are checked when the controller loads;
// every animator then gets a fresh instance with the same values.
template <>
struct FieldCodec<StateBehaviourEntry> {
  static void Read(StateBehaviourEntry& out, const nlohmann::json& j, FieldContext& ctx);
};
