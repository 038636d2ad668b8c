#pragma once
// Plays a controller's state machine for one character: parameters, states and transitions,
// root motion, state behaviours and animation events. Calls that change states take effect at
// the animator step of the frame (step 8); parameter writes are seen at once.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_types.h"
#include "platform/animation/runtime_animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class AnimatorGraph;
struct CompiledState;
struct CompiledTransition;
struct AnimationEventData;

class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  RuntimeAnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
  // Binds at once: parameters take their defaults, layers their default states.
  void runtimeAnimatorController(RuntimeAnimatorController* controller);

  float speed() const { return m_speed; }
  void speed(float value) { m_speed = value; }
  bool applyRootMotion() const { return m_applyRootMotion; }
  void applyRootMotion(bool value) { m_applyRootMotion = value; }

  // ---- Parameters (unknown names and wrong types are logged once per name and ignored)
  void SetFloat(std::string_view name, float value);
  // SmoothDamp toward value with dampTime as the smooth time, over deltaTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // ---- States. layer -1: the first layer that has the state.
  // The default time keeps the time of a state already playing, else starts at 0.
  void Play(std::string_view state, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
  // Duration in cycles of the current state; the offset is the destination's start time.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                 float normalizedOffset = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float fixedOffset = 0);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Empty (hashes 0) when the layer is not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;

  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // ---- Root motion of the last step (computed whatever applyRootMotion is)
  Vector3 deltaPosition() const { return m_deltaPosition; }
  Quaternion deltaRotation() const { return m_deltaRotation; }
  Vector3 velocity() const { return m_velocity; }
  Vector3 angularVelocity() const { return m_angularVelocity; }  // radians per second

  // The bone object of that conventional name below the animator's object; null when absent.
  Transform* GetBoneTransform(HumanBodyBones bone);

  // Back to the controller's defaults: parameters, default states, fresh state behaviours.
  void Rebind();

  // This animator's instance of a state behaviour type (first in layer and state order).
  template <class T>
  T* GetBehaviour() const {
    for (const auto& layer : m_stateBehaviours)
      for (const auto& state : layer)
        for (const auto& b : state)
          if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& layer : m_stateBehaviours)
      for (const auto& state : layer)
        for (const auto& b : state)
          if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One animator step of dt seconds of game time (the animator system calls it).
  void Step(float dt);

  static void Describe(TypeInfo<Animator>& t);

 private:
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
    float dampVelocity = 0;
  };
  struct StatePlay {
    int state = -1;
    double time = 0;    // normalized; double so days of looping keep their pace
    bool fresh = true;  // no step has advanced it yet: what lies at its start time counts
    // The last step's span, for exit times: (previous, time], closed below on a first step.
    double previous = 0;
    bool firstStep = false;
  };
  struct Request {
    bool crossFade = false;
    int state = -1;
    float time = 0;      // Play: normalized time (-infinity: keep or 0)
    bool fixed = false;  // CrossFade: duration in seconds rather than cycles
    float duration = 0;
    float offset = 0;  // normalized start of the destination
  };
  struct LayerPlay {
    StatePlay current;
    StatePlay next;
    bool inTransition = false;
    float elapsed = 0;
    float duration = 0;
    float weight = 1;
    bool entered = false;  // the default state has had OnStateEnter
    std::optional<Request> request;
  };
  enum class Hook { Enter, Update, Exit, Move };

  bool Bound() const { return m_graph != nullptr; }
  void Bind();
  void Unbind();
  // Binds lazily to a controller set or replaced since (never in the middle of a step).
  void Sync() const;
  bool CheckControllerFor(const char* call) const;
  ParameterValue* FindParameter(std::string_view name, AnimatorControllerParameterType type,
                                bool anyBoolLike);
  const ParameterValue* FindParameter(std::string_view name, AnimatorControllerParameterType type,
                                      bool anyBoolLike) const;
  int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
  void QueueRequest(std::string_view state, int layer, Request request);
  const CompiledState& StateAt(int layer, int state) const;
  AnimatorStateInfo InfoOf(int layer, const StatePlay& play) const;
  // Wiring targets (one string argument, as content binds them).
  void PlayByName(std::string state) { Play(state); }
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }

  std::string Label() const;
  void LogOnce(const std::string& key, const std::string& text) const;
  float ParameterAsFloat(int index) const;

  // Step parts (animator_step.cpp). Each returns false once a callback destroyed the animator.
  bool StepLayer(int layer, float dt);
  bool ApplyRequest(int layer, const Request& request);
  bool Advance(int layer, StatePlay& play, float dt);
  bool FireEvent(const AnimationEventData& e);
  bool EvaluateTransitions(int layer);
  bool ConditionsHold(int layer, const CompiledTransition& t, const StatePlay& source) const;
  void ConsumeTriggers(const CompiledTransition& t);
  bool StartTransition(int layer, int destination, float duration, float offset);
  bool CompleteTransition(int layer);
  bool Notify(Hook hook, int layer, const StatePlay& play);
  void ComputeRootMotion(float dt);
  bool MoveRoot();
  Vector3 StateVelocity(const CompiledState& s, float& angular) const;

  Ref<RuntimeAnimatorController> m_controller;
  float m_speed = 1;
  bool m_applyRootMotion = true;

  std::shared_ptr<const AnimatorGraph> m_graph;
  const void* m_boundIdentity = nullptr;
  std::vector<ParameterValue> m_parameters;
  std::vector<LayerPlay> m_layers;
  // [layer][state][i]: this animator's instances.
  std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> m_stateBehaviours;
  bool m_stepping = false;
  bool m_rebindAfterStep = false;
  mutable bool m_loggedNoController = false;

  Vector3 m_deltaPosition;
  Quaternion m_deltaRotation;
  Vector3 m_velocity;
  Vector3 m_angularVelocity;

  static constexpr std::size_t kBoneSlots = static_cast<std::size_t>(HumanBodyBones::LastBone);
  std::array<Ref<Transform>, kBoneSlots> m_bones;
  std::array<bool, kBoneSlots> m_boneLogged{};
};
