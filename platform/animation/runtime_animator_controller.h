#pragma once
// The animator controller asset: parameters, layers of states, transitions. Loaded from content
// ({"type": "RuntimeAnimatorController", "fields": {"parameters": [...], "layers": [...]}}) or
// built in code with the builders below.
//
//   "parameters": [{"name": "Run", "type": "Float", "defaultFloat": 3}, {"name": "Jump",
//                   "type": "Trigger"}],
//   "layers": [{"name": "Base Layer", "defaultState": "Locomotion", "states": [
//     {"name": "Locomotion", "length": 1, "blendParameter": "Run", "blendChildren": [
//        {"threshold": 0, "velocity": [0, 0, 0]}, {"threshold": 100, "velocity": [0, 0, 4]}],
//      "transitions": [{"destination": "Jump", "conditions": [{"parameter": "Jump",
//                        "mode": "If"}], "duration": 0.1}]},
//     {"name": "Jump", "length": 0.8, "loop": false,
//      "events": [{"time": 0.5, "function": "Step", "argument": "left"}],
//      "behaviours": [{"type": "m_AnimatorSetBool", "fields": {"BoolString": "Jumping"}}]}]}]
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_types.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/arg.h"
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/math/vector3.h"

class AnimatorGraph;

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  static void DescribeRecord(RecordInfo<AnimatorControllerParameter>& r);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void DescribeRecord(RecordInfo<AnimatorCondition>& r);
};

struct AnimatorTransitionData {
  std::string destination;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Normalized time of the source. Below 1 on a looping source it is checked on every loop.
  float exitTime = 0.75f;
  bool hasFixedDuration = true;  // duration in seconds, else in cycles of the source
  float duration = 0.25f;
  float offset = 0;                 // normalized start time of the destination
  bool canTransitionToSelf = true;  // any-state transitions only
  static void DescribeRecord(RecordInfo<AnimatorTransitionData>& r);
};

// An event's constant argument: none, a string, an int (a JSON integer) or a float.
struct AnimationEventArgument {
  Arg value;
};

template <>
struct FieldCodec<AnimationEventArgument> {
  static void Read(AnimationEventArgument& out, const nlohmann::json& j, FieldContext& ctx);
  static void Write(const AnimationEventArgument& in, nlohmann::json& j, WriteContext& ctx);
};

struct AnimationEventData {
  float time = 0;  // normalized, 0..1
  std::string function;
  AnimationEventArgument argument;
  static void DescribeRecord(RecordInfo<AnimationEventData>& r);
};

struct BlendChildData {
  float threshold = 0;
  Vector3 velocity;           // root motion in the character's frame, units per second
  float angularVelocity = 0;  // degrees per second about the character's up axis
  static void DescribeRecord(RecordInfo<BlendChildData>& r);
};

struct AnimatorStateData {
  std::string name;
  std::string tag;
  float length = 1;  // seconds of one cycle
  bool loop = true;
  float speed = 1;
  Vector3 velocity;
  float angularVelocity = 0;
  // A 1D blend state when children are listed: its root motion is interpolated between the
  // children around the parameter's value (held at the ends).
  std::string blendParameter;
  std::vector<BlendChildData> blendChildren;
  std::vector<AnimationEventData> events;
  std::vector<StateBehaviourEntry> behaviours;
  std::vector<AnimatorTransitionData> transitions;  // checked in order, after any-state ones
  static void DescribeRecord(RecordInfo<AnimatorStateData>& r);
};

struct AnimatorLayerData {
  std::string name;
  float weight = 1;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> anyStateTransitions;
  static void DescribeRecord(RecordInfo<AnimatorLayerData>& r);
};

class RuntimeAnimatorController;

// Builders keep indices, not references, so adding more states never leaves one dangling.
class AnimatorTransitionBuilder {
 public:
  AnimatorTransitionBuilder(RuntimeAnimatorController& c, int layer, int state, int index)
      : m_c(&c), m_layer(layer), m_state(state), m_index(index) {}
  AnimatorTransitionBuilder& When(std::string parameter, AnimatorConditionMode mode,
                                  float threshold = 0);
  AnimatorTransitionBuilder& ExitTime(float normalizedTime);
  AnimatorTransitionBuilder& FixedDuration(float seconds);
  AnimatorTransitionBuilder& NormalizedDuration(float cycles);
  AnimatorTransitionBuilder& Offset(float normalizedTime);
  AnimatorTransitionBuilder& CanTransitionToSelf(bool value);
  AnimatorTransitionData& data() const;

 private:
  RuntimeAnimatorController* m_c;
  int m_layer;
  int m_state;  // -1: the layer's any-state list
  int m_index;
};

class AnimatorStateBuilder {
 public:
  AnimatorStateBuilder(RuntimeAnimatorController& c, int layer, int state)
      : m_c(&c), m_layer(layer), m_state(state) {}
  AnimatorStateBuilder& Tag(std::string tag);
  AnimatorStateBuilder& Length(float seconds);
  AnimatorStateBuilder& Loop(bool loop);
  AnimatorStateBuilder& Speed(float speed);
  AnimatorStateBuilder& RootMotion(const Vector3& velocity, float angularVelocity = 0);
  AnimatorStateBuilder& BlendBy(std::string parameter);
  AnimatorStateBuilder& BlendChild(float threshold, const Vector3& velocity,
                                   float angularVelocity = 0);
  AnimatorStateBuilder& Event(float time, std::string function);
  AnimatorStateBuilder& Event(float time, std::string function, std::string argument);
  AnimatorStateBuilder& Event(float time, std::string function, int argument);
  AnimatorStateBuilder& Event(float time, std::string function, float argument);
  template <class B>
  AnimatorStateBuilder& AddBehaviour(std::function<void(B&)> setup = {}) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, B>);
    data().behaviours.push_back(
        {TypeNameOfType<B>(), [setup]() -> std::unique_ptr<StateMachineBehaviour> {
           auto b = std::make_unique<B>();
           if (setup) setup(*b);
           return b;
         }});
    return *this;
  }
  AnimatorTransitionBuilder AddTransition(std::string destination);
  AnimatorStateData& data() const;

 private:
  template <class B>
  static std::string TypeNameOfType() {
    const TypeDescriptor* d = TypeRegistry::Get().Find(std::type_index(typeid(B)));
    return d ? d->name : std::string(typeid(B).name());
  }
  RuntimeAnimatorController* m_c;
  int m_layer;
  int m_state;
};

class AnimatorLayerBuilder {
 public:
  AnimatorLayerBuilder(RuntimeAnimatorController& c, int layer) : m_c(&c), m_layer(layer) {}
  AnimatorStateBuilder AddState(std::string name, float length = 1, bool loop = true);
  // An existing state by name; adds it when missing.
  AnimatorStateBuilder State(std::string_view name);
  AnimatorLayerBuilder& DefaultState(std::string name);
  AnimatorTransitionBuilder AddAnyStateTransition(std::string destination);
  AnimatorLayerData& data() const;
  int index() const { return m_layer; }

 private:
  RuntimeAnimatorController* m_c;
  int m_layer;
};

class RuntimeAnimatorController : public ScriptableObject {
 public:
  RuntimeAnimatorController();
  ~RuntimeAnimatorController() override;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayerData> layers;

  // The default value is read as the parameter's type (bool and trigger: non-zero is true).
  void AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue = 0);
  AnimatorLayerBuilder AddLayer(std::string name, float weight = 1);
  AnimatorLayerBuilder Layer(int index) { return AnimatorLayerBuilder(*this, index); }

  // The checked, indexed form the animators play, made on first use and shared by all of
  // them; edits after that need Invalidate (animators pick it up at their next Rebind).
  std::shared_ptr<const AnimatorGraph> Graph() const;
  void Invalidate() { m_graph.reset(); }

  static void Describe(TypeInfo<RuntimeAnimatorController>& t);

 private:
  mutable std::shared_ptr<const AnimatorGraph> m_graph;
};
