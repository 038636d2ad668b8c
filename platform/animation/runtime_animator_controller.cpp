/*
 * Maps the controller's records to and from content, and builds the same records in code. Each
 * describe function ties content keys to members, while the event argument has its own codec
 * because its type follows the JSON value. The builders own nothing: they hold the controller and
 * some indices, and every setter finds its record again through data(). Graph() compiles the
 * finished records on first use and then returns the same result, so finish building before that
 * call or call Invalidate() afterwards.
 */
#include "platform/animation/runtime_animator_controller.h"

#include "platform/animation/animator_graph.h"

void AnimatorControllerParameter::DescribeRecord(RecordInfo<AnimatorControllerParameter>& r) {
  // The quoted keys are the content format. A member can be renamed freely, but a changed key no
  // longer matches assets already written with the old one.
  r.field("name", &AnimatorControllerParameter::name)
      .field("type", &AnimatorControllerParameter::type)
      .field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .field("defaultInt", &AnimatorControllerParameter::defaultInt)
      .field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::DescribeRecord(RecordInfo<AnimatorCondition>& r) {
  r.field("parameter", &AnimatorCondition::parameter)
      .field("mode", &AnimatorCondition::mode)
      .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransitionData::DescribeRecord(RecordInfo<AnimatorTransitionData>& r) {
  r.field("destination", &AnimatorTransitionData::destination)
      .field("conditions", &AnimatorTransitionData::conditions)
      .field("hasExitTime", &AnimatorTransitionData::hasExitTime)
      .field("exitTime", &AnimatorTransitionData::exitTime)
      .field("hasFixedDuration", &AnimatorTransitionData::hasFixedDuration)
      .field("duration", &AnimatorTransitionData::duration)
      .field("offset", &AnimatorTransitionData::offset)
      .field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
}

// The JSON type alone picks the argument's type: null gives no argument, "left" a string, 2 an int
// and 2.0 a float. Booleans, arrays and objects are refused with a FieldError.
void FieldCodec<AnimationEventArgument>::Read(AnimationEventArgument& out, const nlohmann::json& j,
                                              FieldContext& ctx) {
  if (j.is_null()) {
    out.value = Arg();
  } else if (j.is_string()) {
    out.value = Arg(j.get<std::string>());
  } else if (j.is_number_integer()) {
    // This branch has to come before is_number(), which is also true for integers and would turn 2
    // into a float.
    int number = 0;
    FieldCodec<int>::Read(number, j, ctx);
    out.value = Arg(number);
  } else if (j.is_number()) {
    out.value = Arg(field_codec_detail::ToFloating<float>(j));
  } else {
    throw FieldError("expected a string, an integer or a number");
  }
}

// The reverse of Read, with no argument written as null. An Arg holding any other type throws,
// because Read has no JSON form that would bring it back.
void FieldCodec<AnimationEventArgument>::Write(const AnimationEventArgument& in, nlohmann::json& j,
                                               WriteContext& ctx) {
  if (const std::string* text = std::get_if<std::string>(&in.value))
    j = *text;
  else if (const int* number = std::get_if<int>(&in.value))
    j = *number;
  else if (const float* f = std::get_if<float>(&in.value))
    FieldCodec<float>::Write(*f, j, ctx);
  else if (std::holds_alternative<std::monostate>(in.value))
    j = nullptr;
  else
    throw FieldError("an animation event argument is a string or a number");
}

void AnimationEventData::DescribeRecord(RecordInfo<AnimationEventData>& r) {
  r.field("time", &AnimationEventData::time)
      .field("function", &AnimationEventData::function)
      .field("argument", &AnimationEventData::argument);
}

void BlendChildData::DescribeRecord(RecordInfo<BlendChildData>& r) {
  r.field("threshold", &BlendChildData::threshold)
      .field("velocity", &BlendChildData::velocity)
      .field("angularVelocity", &BlendChildData::angularVelocity);
}

void AnimatorStateData::DescribeRecord(RecordInfo<AnimatorStateData>& r) {
  r.field("name", &AnimatorStateData::name)
      .field("tag", &AnimatorStateData::tag)
      .field("length", &AnimatorStateData::length)
      .field("loop", &AnimatorStateData::loop)
      .field("speed", &AnimatorStateData::speed)
      .field("velocity", &AnimatorStateData::velocity)
      .field("angularVelocity", &AnimatorStateData::angularVelocity)
      .field("blendParameter", &AnimatorStateData::blendParameter)
      .field("blendChildren", &AnimatorStateData::blendChildren)
      .field("events", &AnimatorStateData::events)
      .field("behaviours", &AnimatorStateData::behaviours)
      .field("transitions", &AnimatorStateData::transitions);
}

void AnimatorLayerData::DescribeRecord(RecordInfo<AnimatorLayerData>& r) {
  r.field("name", &AnimatorLayerData::name)
      .field("weight", &AnimatorLayerData::weight)
      .field("defaultState", &AnimatorLayerData::defaultState)
      .field("states", &AnimatorLayerData::states)
      .field("anyStateTransitions", &AnimatorLayerData::anyStateTransitions);
}

// ---- Builders

AnimatorTransitionData& AnimatorTransitionBuilder::data() const {
  // A negative state index selects the layer's any-state list, which lets one builder serve both
  // kinds of transition. An index that no longer exists makes at() throw std::out_of_range. The
  // returned reference lasts only until the list it points into grows, so use it at once.
  AnimatorLayerData& layer = m_c->layers.at(static_cast<std::size_t>(m_layer));
  auto& list = m_state < 0 ? layer.anyStateTransitions
                           : layer.states.at(static_cast<std::size_t>(m_state)).transitions;
  return list.at(static_cast<std::size_t>(m_index));
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::When(std::string parameter,
                                                           AnimatorConditionMode mode,
                                                           float threshold) {
  // Each call adds a condition rather than replacing one, so Greater 1 followed by Less 5 on the
  // same parameter describes a range. The braces fill AnimatorCondition by position, so its member
  // order matters here.
  data().conditions.push_back({std::move(parameter), mode, threshold});
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::ExitTime(float normalizedTime) {
  // The flag is set with the value because exitTime holds 0.75 even in a transition that never
  // asked for an exit time.
  data().hasExitTime = true;
  data().exitTime = normalizedTime;
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::FixedDuration(float seconds) {
  data().hasFixedDuration = true;
  data().duration = seconds;
  return *this;
}

// Shares the duration member with FixedDuration, so the last call wins and the flag gives the
// unit. With a source cycle of 2 seconds played at speed 1, 0.25 here means 0.5 seconds, while
// FixedDuration(0.25) means 0.25 seconds.
AnimatorTransitionBuilder& AnimatorTransitionBuilder::NormalizedDuration(float cycles) {
  data().hasFixedDuration = false;
  data().duration = cycles;
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::Offset(float normalizedTime) {
  data().offset = normalizedTime;
  return *this;
}

AnimatorTransitionBuilder& AnimatorTransitionBuilder::CanTransitionToSelf(bool value) {
  data().canTransitionToSelf = value;
  return *this;
}

AnimatorStateData& AnimatorStateBuilder::data() const {
  // Both lookups are bounds-checked and repeated on each call, since AddState or AddLayer may have
  // moved the records in the meantime.
  return m_c->layers.at(static_cast<std::size_t>(m_layer))
      .states.at(static_cast<std::size_t>(m_state));
}

AnimatorStateBuilder& AnimatorStateBuilder::Tag(std::string tag) {
  data().tag = std::move(tag);
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Length(float seconds) {
  data().length = seconds;
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Loop(bool loop) {
  data().loop = loop;
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Speed(float speed) {
  data().speed = speed;
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::RootMotion(const Vector3& velocity,
                                                       float angularVelocity) {
  // Both values are replaced, so a call that leaves out angularVelocity also resets an earlier one
  // to 0.
  data().velocity = velocity;
  data().angularVelocity = angularVelocity;
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::BlendBy(std::string parameter) {
  data().blendParameter = std::move(parameter);
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::BlendChild(float threshold, const Vector3& velocity,
                                                       float angularVelocity) {
  // Children stay in call order; nothing here sorts them by threshold. It is the presence of
  // children that makes this a blend state, so BlendBy alone does not.
  data().blendChildren.push_back({threshold, velocity, angularVelocity});
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Event(float time, std::string function) {
  // The empty braces leave a default Arg, the same value that Read produces for null.
  data().events.push_back({time, std::move(function), {}});
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Event(float time, std::string function,
                                                  std::string argument) {
  data().events.push_back({time, std::move(function), {Arg(std::move(argument))}});
  return *this;
}

AnimatorStateBuilder& AnimatorStateBuilder::Event(float time, std::string function, int argument) {
  data().events.push_back({time, std::move(function), {Arg(argument)}});
  return *this;
}

// Pass a float literal such as 0.5f: a plain 0.5 is a double, which converts equally well to int
// and to float, so the call would be ambiguous.
AnimatorStateBuilder& AnimatorStateBuilder::Event(float time, std::string function,
                                                  float argument) {
  data().events.push_back({time, std::move(function), {Arg(argument)}});
  return *this;
}

// The destination is kept as a name and not looked up here, so it may refer to a state that is
// added later. Call order matters, because a state's transitions are checked in list order. The
// new record's index is the size after the push less one, so the third transition gets index 2.
AnimatorTransitionBuilder AnimatorStateBuilder::AddTransition(std::string destination) {
  auto& list = data().transitions;
  list.push_back({});
  list.back().destination = std::move(destination);
  return AnimatorTransitionBuilder(*m_c, m_layer, m_state, static_cast<int>(list.size()) - 1);
}

AnimatorLayerData& AnimatorLayerBuilder::data() const {
  return m_c->layers.at(static_cast<std::size_t>(m_layer));
}

// Duplicate names are not refused. Each call appends another state, and State() would then find
// only the first of them.
AnimatorStateBuilder AnimatorLayerBuilder::AddState(std::string name, float length, bool loop) {
  auto& states = data().states;
  states.push_back({});
  states.back().name = std::move(name);
  states.back().length = length;
  states.back().loop = loop;
  return AnimatorStateBuilder(*m_c, m_layer, static_cast<int>(states.size()) - 1);
}

AnimatorStateBuilder AnimatorLayerBuilder::State(std::string_view name) {
  auto& states = data().states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return AnimatorStateBuilder(*m_c, m_layer, static_cast<int>(i));
  // A state created this way gets AddState's defaults, a looping cycle of 1 second, so a mistyped
  // name adds a state instead of failing.
  return AddState(std::string(name));
}

AnimatorLayerBuilder& AnimatorLayerBuilder::DefaultState(std::string name) {
  data().defaultState = std::move(name);
  return *this;
}

AnimatorTransitionBuilder AnimatorLayerBuilder::AddAnyStateTransition(std::string destination) {
  auto& list = data().anyStateTransitions;
  list.push_back({});
  list.back().destination = std::move(destination);
  // The -1 stands in for a state index and sends the builder's data() to anyStateTransitions.
  return AnimatorTransitionBuilder(*m_c, m_layer, -1, static_cast<int>(list.size()) - 1);
}

// ---- Controller

RuntimeAnimatorController::RuntimeAnimatorController() = default;
RuntimeAnimatorController::~RuntimeAnimatorController() = default;

void RuntimeAnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type,
                                             float defaultValue) {
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.type = type;
  // All three defaults are filled whatever the type is: 2.7 gives a float of 2.7, an int of 2 (cut
  // toward zero) and true. Content gets no such conversion, as each key there names its own
  // member.
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0;
  parameters.push_back(std::move(p));
}

AnimatorLayerBuilder RuntimeAnimatorController::AddLayer(std::string name, float weight) {
  layers.push_back({});
  layers.back().name = std::move(name);
  layers.back().weight = weight;
  // The builder keeps a plain pointer to this controller, so it must not outlive it.
  return AnimatorLayerBuilder(*this, static_cast<int>(layers.size()) - 1);
}

// The cache is mutable so that a const controller can still compile on demand. If Compile throws,
// m_graph stays empty and the next call tries again. Callers share ownership, so a graph already
// handed out stays valid after Invalidate() drops this reference.
std::shared_ptr<const AnimatorGraph> RuntimeAnimatorController::Graph() const {
  if (!m_graph) m_graph = AnimatorGraph::Compile(*this);
  return m_graph;
}

void RuntimeAnimatorController::Describe(TypeInfo<RuntimeAnimatorController>& t) {
  // The compiled graph is left out because it is derived from these two lists and can be rebuilt
  // from them.
  t.field("parameters", &RuntimeAnimatorController::parameters)
      .field("layers", &RuntimeAnimatorController::layers);
}

REGISTER_TYPE(RuntimeAnimatorController);
