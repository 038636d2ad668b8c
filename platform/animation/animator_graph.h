#pragma once
// A controller checked and indexed for playing: names resolved to indices, hashes computed,
// blend children sorted, events ordered. Shared read-only by every animator of the controller.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/runtime_animator_controller.h"

struct CompiledCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct CompiledTransition {
  int destination = -1;
  std::vector<CompiledCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  bool hasFixedDuration = true;
  float duration = 0;
  float offset = 0;
  bool canTransitionToSelf = true;
};

struct CompiledBlendChild {
  float threshold = 0;
  Vector3 velocity;
  float angularVelocity = 0;
};

struct CompiledState {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;
  int tagHash = 0;
  float length = 1;
  bool loop = true;
  float speed = 1;
  Vector3 velocity;
  float angularVelocity = 0;
  int blendParameter = -1;
  std::vector<CompiledBlendChild> blendChildren;  // by threshold
  std::vector<AnimationEventData> events;         // by time
  std::vector<StateBehaviourEntry> behaviours;
  std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> anyStateTransitions;
};

struct CompiledParameter {
  std::string name;
  int hash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

class AnimatorGraph {
 public:
  // Problems (unknown destinations, parameters, empty layers) are logged once, here.
  static std::shared_ptr<const AnimatorGraph> Compile(const RuntimeAnimatorController& c);

  std::string controllerName;
  std::vector<CompiledParameter> parameters;
  std::vector<CompiledLayer> layers;

  int FindParameter(std::string_view name) const;
  // By short name or full path; -1 when the layer has no such state.
  int FindState(int layer, std::string_view name) const;
  int FindStateByHash(int layer, int hash) const;

  // Logs `text` the first time `key` is seen for this controller.
  void LogOnce(const std::string& key, const std::string& text) const;

 private:
  mutable std::set<std::string, std::less<>> m_logged;
};
