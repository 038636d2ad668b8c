/*
 * Connects an Animator to the compiled graph of its controller and holds what is the Animator's
 * own: parameter values, layer weights and play positions, state behaviours and found bones. Calls
 * that need the graph first compare the assigned controller with the bound one and bind again if
 * they differ, so a change of controller is picked up on the next use. Parameters and layers are
 * stored under the same indexes as in the graph. Play and cross-fade calls don't change the
 * current state; they leave one request per layer. While a step is running, binding is put off so
 * that the graph and its arrays stay in place.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/animation/animator_graph.h"
#include "platform/animation/animator_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
const char* TypeName(AnimatorControllerParameterType type) {
  for (const auto& [value, name] : EnumNames<AnimatorControllerParameterType>::values)
    if (value == type) return name;
  return "?";
}
// Lets SetBool and GetBool work on triggers too. It isn't used the other way: SetTrigger refuses a
// Bool parameter.
bool BoolLike(AnimatorControllerParameterType type) {
  return type == AnimatorControllerParameterType::Bool ||
         type == AnimatorControllerParameterType::Trigger;
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// The casts choose between the getter and the setter, which share one name.
void Animator::Describe(TypeInfo<Animator>& t) {
  t.field("runtimeAnimatorController", &Animator::m_controller)
      .field("speed", &Animator::m_speed)
      .field("applyRootMotion", &Animator::m_applyRootMotion)
      .method<void(std::string)>("Play", &Animator::PlayByName)
      .method<void(std::string)>("SetTrigger", &Animator::SetTriggerByName)
      .method<void(std::string)>("ResetTrigger", &Animator::ResetTriggerByName)
      .method<void()>("Rebind", &Animator::Rebind)
      .property("speed", static_cast<float (Animator::*)() const>(&Animator::speed),
                static_cast<void (Animator::*)(float)>(&Animator::speed))
      .property("applyRootMotion",
                static_cast<bool (Animator::*)() const>(&Animator::applyRootMotion),
                static_cast<void (Animator::*)(bool)>(&Animator::applyRootMotion));
}

REGISTER_TYPE(Animator);

// ---- Life cycle and binding

void Animator::Awake() {
  // Binds early if a controller is already assigned. Calls made before this bind on their own, as
  // they go through Sync too.
  Sync();
}

void Animator::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Add(*this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Existing()) system->Remove(*this);
}

// There is no comparison with the old controller, so assigning the same one again resets
// parameters and layers. During a step the reference changes at once, but the old graph stays
// bound.
void Animator::runtimeAnimatorController(RuntimeAnimatorController* controller) {
  m_controller = Ref<RuntimeAnimatorController>(controller);
  if (m_stepping) {
    m_rebindAfterStep = true;
    return;
  }
  Bind();
}

// Puts parameters back to their defaults and layers to their default states, and drops pending
// requests.
void Animator::Rebind() {
  if (m_stepping) {
    m_rebindAfterStep = true;
    return;
  }
  Bind();
}

// Clears what was derived from the graph, including the motion values, so nothing of the old
// controller shows through. The bone cache is left to Bind.
void Animator::Unbind() {
  m_graph.reset();
  m_boundIdentity = nullptr;
  m_parameters.clear();
  m_layers.clear();
  m_stateBehaviours.clear();
  m_deltaPosition = Vector3::zero();
  m_deltaRotation = Quaternion::identity();
  m_velocity = Vector3::zero();
  m_angularVelocity = Vector3::zero();
}

void Animator::Bind() {
  Unbind();
  // Cleared even when there is no controller, so the next bone query searches the hierarchy again.
  for (auto& bone : m_bones) bone = nullptr;
  RuntimeAnimatorController* controller = m_controller.get();
  if (!controller) return;
  m_graph = controller->Graph();
  // Sync compares this address with the assigned controller to see whether the binding is still
  // current.
  m_boundIdentity = controller;
  // Allows one new warning if the controller is taken away again later.
  m_loggedNoController = false;
  // Pushed in graph order, because FindParameter uses the graph's index for this array as well.
  for (const CompiledParameter& p : m_graph->parameters) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    m_parameters.push_back(v);
  }
  m_layers.resize(m_graph->layers.size());
  m_stateBehaviours.resize(m_graph->layers.size());
  for (std::size_t l = 0; l < m_graph->layers.size(); ++l) {
    const CompiledLayer& layer = m_graph->layers[l];
    m_layers[l].weight = layer.weight;
    // -1 marks a layer without states; InfoOf answers it with an empty info.
    m_layers[l].current.state = layer.states.empty() ? -1 : layer.defaultState;
    // Each state gets a slot even if it has no behaviours. An entry without a factory, or whose
    // factory returns null, is skipped, so positions inside a slot may differ from those in the
    // graph.
    auto& perState = m_stateBehaviours[l];
    perState.resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s)
      for (const StateBehaviourEntry& entry : layer.states[s].behaviours)
        if (entry.make)
          if (auto made = entry.make()) perState[s].push_back(std::move(made));
  }
}

// Const so that queries can call it, though it may rebind; hence the cast. It also covers a
// controller that has gone: the reference then yields null and the old graph is dropped.
void Animator::Sync() const {
  if (m_stepping) return;
  auto* self = const_cast<Animator*>(this);
  RuntimeAnimatorController* controller = m_controller.get();
  if (!controller) {
    if (Bound()) self->Unbind();
    return;
  }
  if (controller != m_boundIdentity) self->Bind();
}

std::string Animator::Label() const {
  return "Animator on \"" + gameObject().name + "\"";
}

// The graph handles the keys, so nothing is logged while unbound.
void Animator::LogOnce(const std::string& key, const std::string& text) const {
  if (m_graph) m_graph->LogOnce(key, text);
}

// Callers may use m_graph after a true result. The warning appears once and names the first call
// that was ignored; the next successful bind rearms it.
bool Animator::CheckControllerFor(const char* call) const {
  Sync();
  if (Bound()) return true;
  if (!m_loggedNoController) {
    m_loggedNoController = true;
    Log::Warning(Label() + " has no controller; " + call + " is ignored");
  }
  return false;
}

// ---- Parameters

const Animator::ParameterValue* Animator::FindParameter(std::string_view name,
                                                        AnimatorControllerParameterType type,
                                                        bool anyBoolLike) const {
  // Null stands for no controller, an unknown name or the wrong type, so setters do nothing and
  // getters return zero or false.
  if (!CheckControllerFor("the parameter access")) return nullptr;
  const int index = m_graph->FindParameter(name);
  if (index < 0) {
    LogOnce("parameter:" + std::string(name),
            Label() + ": parameter \"" + std::string(name) + "\" does not exist");
    return nullptr;
  }
  const auto actual = m_graph->parameters[static_cast<std::size_t>(index)].type;
  if (actual != type && !(anyBoolLike && BoolLike(actual))) {
    LogOnce("type:" + std::string(name), Label() + ": parameter \"" + std::string(name) +
                                             "\" is a " + TypeName(actual) + ", not a " +
                                             TypeName(type));
    return nullptr;
  }
  // Points into the parameter array, which a bind refills, so use it at once and don't store it.
  return &m_parameters[static_cast<std::size_t>(index)];
}

// Shares the lookup of the const overload. Removing const is sound because this object isn't const
// here.
Animator::ParameterValue* Animator::FindParameter(std::string_view name,
                                                  AnimatorControllerParameterType type,
                                                  bool anyBoolLike) {
  return const_cast<ParameterValue*>(
      static_cast<const Animator*>(this)->FindParameter(name, type, anyBoolLike));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Float, false)) p->f = value;
}

// Takes one smoothing step towards the value and keeps the speed with the parameter, so it has to
// be called repeatedly, with the time since the last call, to get there.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Float, false))
    p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorControllerParameterType::Float, false);
  return p ? p->f : 0.f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Int, false)) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorControllerParameterType::Int, false);
  return p ? p->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Bool, true)) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorControllerParameterType::Bool, true);
  return p ? p->b : false;
}

// A trigger lives in the same field as a bool, so GetBool can read it.
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Trigger, false)) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorControllerParameterType::Trigger, false)) p->b = false;
}

// Gives all types one numeric form: an Int of 3 becomes 3.0 and a set Bool or Trigger 1.0. A bad
// index reads as 0.
float Animator::ParameterAsFloat(int index) const {
  if (index < 0 || index >= static_cast<int>(m_parameters.size())) return 0.f;
  const ParameterValue& v = m_parameters[static_cast<std::size_t>(index)];
  switch (m_graph->parameters[static_cast<std::size_t>(index)].type) {
    case AnimatorControllerParameterType::Float:
      return v.f;
    case AnimatorControllerParameterType::Int:
      return static_cast<float>(v.i);
    default:
      return v.b ? 1.f : 0.f;
  }
}

// ---- State requests

int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
  // Set first, so the caller sees -1 when the layer itself is refused.
  stateIndex = -1;
  const int count = static_cast<int>(m_graph->layers.size());
  if (layer >= count || layer < -1) {
    LogOnce("layer:" + std::to_string(layer),
            Label() + ": layer " + std::to_string(layer) + " does not exist");
    return -1;
  }
  // Layer -1 searches all layers from 0 and takes the first that has the state; any other value
  // makes the loop run once. With three layers, -1 covers 0 to 2 and 1 covers just 1.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? count : layer + 1); ++l) {
    stateIndex = m_graph->FindState(l, state);
    if (stateIndex >= 0) return l;
  }
  LogOnce("state:" + std::string(state) + "@" + std::to_string(layer),
          Label() + ": state \"" + std::string(state) + "\" does not exist" +
              (layer < 0 ? std::string() : " in layer " + std::to_string(layer)));
  return -1;
}

// Each layer has one slot, so a later request replaces one still waiting. The request is a copy,
// and ResolveLayer fills in its state.
void Animator::QueueRequest(std::string_view state, int layer, Request request) {
  if (!CheckControllerFor(request.crossFade ? "CrossFade" : "Play")) return;
  const int l = ResolveLayer(state, layer, request.state);
  if (l < 0) return;
  LayerPlay& lp = m_layers[static_cast<std::size_t>(l)];
  if (request.crossFade) {
    // Finds where the layer is heading: the waiting request first, then the target of a running
    // transition, then the current state. A cross-fade to that state is dropped, so repeating the
    // call each frame doesn't restart it. While A fades to B, a fade to B is ignored and one to A
    // is queued. Play skips this test and can restart a state.
    const int destination = lp.request        ? lp.request->state
                            : lp.inTransition ? lp.next.state
                                              : lp.current.state;
    if (destination == request.state) return;
  }
  lp.request = request;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Request r;
  r.time = normalizedTime;
  QueueRequest(state, layer, r);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
  Request r;
  r.crossFade = true;
  r.duration = normalizedDuration;
  // Infinity and NaN count as no offset.
  r.offset = std::isfinite(normalizedOffset) ? normalizedOffset : 0.f;
  QueueRequest(state, layer, r);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float fixedOffset) {
  if (!CheckControllerFor("CrossFadeInFixedTime")) return;
  Request r;
  r.crossFade = true;
  r.fixed = true;
  r.duration = seconds;
  // The state is resolved here already because its length is needed to convert the offset.
  int stateIndex = -1;
  const int l = ResolveLayer(state, layer, stateIndex);
  if (l < 0) return;
  const float length = StateAt(l, stateIndex).length;
  // Seconds become a fraction of the state: 0.5 in a state 2 long gives 0.25. The duration stays
  // in seconds and is marked by the fixed flag.
  r.offset = std::isfinite(fixedOffset) ? fixedOffset / length : 0.f;
  // Passes the layer that was found, not the one asked for, so the second lookup can't settle on
  // another layer.
  QueueRequest(state, l, r);
}

// ---- Queries

const CompiledState& Animator::StateAt(int layer, int state) const {
  // Indexes aren't checked, so callers must pass a layer and state that exist in the bound graph.
  return m_graph->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

AnimatorStateInfo Animator::InfoOf(int layer, const StatePlay& play) const {
  AnimatorStateInfo info;
  if (play.state < 0) return info;
  const CompiledState& s = StateAt(layer, play.state);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = static_cast<float>(play.time);
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!CheckControllerFor("GetCurrentAnimatorStateInfo")) return {};
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
    LogOnce("layer:" + std::to_string(layer),
            Label() + ": layer " + std::to_string(layer) + " does not exist");
    return {};
  }
  return InfoOf(layer, m_layers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!CheckControllerFor("GetNextAnimatorStateInfo")) return {};
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
    LogOnce("layer:" + std::to_string(layer),
            Label() + ": layer " + std::to_string(layer) + " does not exist");
    return {};
  }
  const LayerPlay& lp = m_layers[static_cast<std::size_t>(layer)];
  // The next state counts only during a transition; otherwise the caller gets an empty info.
  return lp.inTransition ? InfoOf(layer, lp.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return false;
  return m_layers[static_cast<std::size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
  Sync();
  return Bound() && m_graph->FindStateByHash(layer, stateHash) >= 0;
}

// Is 0 without a controller, because unbinding empties the layers.
int Animator::layerCount() const {
  Sync();
  return static_cast<int>(m_layers.size());
}

std::string Animator::GetLayerName(int layer) const {
  Sync();
  if (!Bound() || layer < 0 || layer >= static_cast<int>(m_layers.size())) return {};
  return m_graph->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
  Sync();
  if (!Bound()) return -1;
  for (std::size_t l = 0; l < m_graph->layers.size(); ++l)
    if (m_graph->layers[l].name == name) return static_cast<int>(l);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return 0.f;
  return m_layers[static_cast<std::size_t>(layer)].weight;
}

// The weight is stored unclamped and lasts until the next bind, which restores the controller's
// own. Without a controller there are no layers, so the call ends here silently.
void Animator::SetLayerWeight(int layer, float weight) {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(m_layers.size())) {
    if (Bound())
      LogOnce("layer:" + std::to_string(layer),
              Label() + ": layer " + std::to_string(layer) + " does not exist");
    return;
  }
  m_layers[static_cast<std::size_t>(layer)].weight = weight;
}

// ---- Bones

namespace {
// Searches depth first and returns the first match, testing a child before its descendants. The
// root's own name isn't tested, and a dead child is skipped with everything below it.
Transform* FindBelow(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (!child->IsAlive()) continue;
    if (child->gameObject().name == name) return child;
    if (Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
  const auto slot = static_cast<std::size_t>(bone);
  const char* name = HumanBoneName(bone);
  if (!name || slot >= kBoneSlots) return nullptr;
  // A cached bone is returned without comparing its name again, so a rename goes unnoticed until
  // the next bind. If the bone was destroyed, the reference is null and the search runs again.
  if (Transform* cached = m_bones[slot].get()) return cached;
  Transform* found = FindBelow(transform(), name);
  m_bones[slot] = Ref<Transform>(found);
  // A missing bone is searched for on each call but reported once per slot, and rebinding doesn't
  // reset that.
  if (!found && !m_boneLogged[slot]) {
    m_boneLogged[slot] = true;
    Log::Warning(Label() + ": no bone object named \"" + name + "\" below it");
  }
  return found;
}
