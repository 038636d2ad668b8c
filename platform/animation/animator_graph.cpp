/*
 * Turns a controller's data into an indexed graph that animators play from. Compile runs a
 * Compiler over the parameters first, then the layers with their states, and the transitions last,
 * because states refer to parameters by index and transitions refer to both. Bad data is reported
 * through Problem and then replaced, clamped or dropped, so one mistake does not stop the rest
 * from compiling. Lookups give an index or -1 and stop at the first match, which is why the first
 * of two entries with the same name is the one used.
 */
#include "platform/animation/animator_graph.h"

#include <algorithm>

#include "platform/core/log.h"

namespace {

// Playing a state divides by its length, so the length has to stay above zero.
constexpr float kShortestLength = 0.001f;

class Compiler {
 public:
  Compiler(const RuntimeAnimatorController& c, AnimatorGraph& g) : m_c(c), m_g(g) {}

  void Run() {
    m_g.controllerName = m_c.name.empty() ? std::string("(unnamed)") : m_c.name;
    for (const AnimatorControllerParameter& p : m_c.parameters) {
      // A repeated parameter can be left out entirely because conditions and blends find
      // parameters by name, so nothing relies on its position in the data.
      if (m_g.FindParameter(p.name) >= 0) {
        Problem("parameter \"" + p.name + "\" is listed twice; the first is used");
        continue;
      }
      m_g.parameters.push_back(
          {p.name, AnimatorNameHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const AnimatorLayerData& layer : m_c.layers) AddLayer(layer);
    // Runs once all states exist, so a transition may point to a state listed after its own. Layer
    // indices match the data because AddLayer pushes exactly one layer per call, even for an empty
    // one.
    for (std::size_t l = 0; l < m_c.layers.size(); ++l) ResolveTransitions(static_cast<int>(l));
  }

 private:
  void Problem(const std::string& text) {
    Log::Error("Animator controller \"" + m_g.controllerName + "\": " + text);
  }

  void AddLayer(const AnimatorLayerData& data) {
    CompiledLayer layer;
    layer.name = data.name;
    layer.weight = data.weight;
    if (data.states.empty()) Problem("layer \"" + data.name + "\" has no states");
    for (const AnimatorStateData& s : data.states) {
      bool duplicate = std::any_of(layer.states.begin(), layer.states.end(),
                                   [&](const CompiledState& c) { return c.name == s.name; });
      if (duplicate) {
        Problem("state \"" + s.name + "\" is listed twice in layer \"" + data.name +
                "\"; the first is used");
        // Kept so the indices still match the data; its name never resolves to it.
      }
      layer.states.push_back(CompileState(data.name, s));
    }
    if (!data.defaultState.empty()) {
      // The layer has to be in the graph before the lookup, since FindState searches the graph's
      // layers. Without a default name, defaultState keeps its initial 0, the first state.
      m_g.layers.push_back(std::move(layer));
      int found = m_g.FindState(static_cast<int>(m_g.layers.size()) - 1, data.defaultState);
      if (found < 0) {
        Problem("default state \"" + data.defaultState + "\" of layer \"" + data.name +
                "\" does not exist; the first state is used");
        found = 0;
      }
      m_g.layers.back().defaultState = found;
      return;
    }
    m_g.layers.push_back(std::move(layer));
  }

  // Leaves the state's transitions empty; ResolveTransitions fills them once every state has an
  // index.
  CompiledState CompileState(const std::string& layerName, const AnimatorStateData& s) {
    CompiledState c;
    c.name = s.name;
    c.shortNameHash = AnimatorNameHash(s.name);
    c.fullPathHash = AnimatorNameHash(layerName + "." + s.name);
    c.tagHash = AnimatorNameHash(s.tag);
    c.length = s.length;
    // Written as a negated comparison so that a NaN length is replaced too.
    if (!(s.length >= kShortestLength)) {
      Problem("state \"" + s.name + "\" has length " + std::to_string(s.length) + "; " +
              std::to_string(kShortestLength) + " s is used");
      c.length = kShortestLength;
    }
    c.loop = s.loop;
    c.speed = s.speed;
    c.velocity = s.velocity;
    c.angularVelocity = s.angularVelocity;
    if (!s.blendChildren.empty()) {
      c.blendParameter = m_g.FindParameter(s.blendParameter);
      if (c.blendParameter < 0)
        Problem("blend parameter \"" + s.blendParameter + "\" of state \"" + s.name +
                "\" does not exist; the blend reads 0");
      for (const BlendChildData& child : s.blendChildren)
        c.blendChildren.push_back({child.threshold, child.velocity, child.angularVelocity});
      // StateVelocity walks neighbouring pairs and needs ascending thresholds. The stable sort
      // keeps children with equal thresholds in their listed order.
      std::stable_sort(c.blendChildren.begin(), c.blendChildren.end(),
                       [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    }
    // Taken by value because the time may be clamped while the controller's data stays untouched.
    for (AnimationEventData e : s.events) {
      if (e.time < 0 || e.time > 1) {
        Problem("event \"" + e.function + "\" of state \"" + s.name +
                "\" lies outside 0..1; it is clamped");
        e.time = std::clamp(e.time, 0.f, 1.f);
      }
      c.events.push_back(std::move(e));
    }
    // Advance fires events in list order, so this order is the firing order; events at the same
    // time keep their listed order.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    c.behaviours = s.behaviours;
    return c;
  }

  // Pairs each state of the data with the compiled state at the same index, so both lists must
  // keep the same length and order.
  void ResolveTransitions(int l) {
    const AnimatorLayerData& data = m_c.layers[static_cast<std::size_t>(l)];
    CompiledLayer& layer = m_g.layers[static_cast<std::size_t>(l)];
    for (const AnimatorTransitionData& t : data.anyStateTransitions)
      Add(l, "any state", t, layer.anyStateTransitions);
    for (std::size_t s = 0; s < data.states.size(); ++s)
      for (const AnimatorTransitionData& t : data.states[s].transitions)
        Add(l, "state \"" + data.states[s].name + "\"", t, layer.states[s].transitions);
  }

  // Appends in listed order, which is also the priority: EvaluateTransitions takes the first
  // transition that holds.
  void Add(int l, const std::string& from, const AnimatorTransitionData& t,
           std::vector<CompiledTransition>& out) {
    const std::string where = "transition from " + from + " to \"" + t.destination + "\"";
    CompiledTransition c;
    // Only this layer is searched, so a transition cannot lead into another layer.
    c.destination = m_g.FindState(l, t.destination);
    if (c.destination < 0) {
      Problem(where + ": the destination does not exist; the transition is dropped");
      return;
    }
    // With nothing to wait for, ConditionsHold would be true at every check and the state would be
    // left at once.
    if (t.conditions.empty() && !t.hasExitTime) {
      Problem(where + " has neither conditions nor an exit time; the transition is dropped");
      return;
    }
    for (const AnimatorCondition& cond : t.conditions) {
      // A condition on a missing parameter is kept with index -1, which ConditionsHold treats as
      // false. Leaving it out would let the transition fire on its remaining conditions alone.
      CompiledCondition cc{m_g.FindParameter(cond.parameter), cond.mode, cond.threshold};
      if (cc.parameter < 0)
        Problem(where + ": parameter \"" + cond.parameter +
                "\" does not exist; the transition never fires");
      c.conditions.push_back(cc);
    }
    c.hasExitTime = t.hasExitTime;
    c.exitTime = t.exitTime;
    c.hasFixedDuration = t.hasFixedDuration;
    // A negative duration becomes 0, which StartTransition completes at once.
    c.duration = std::max(0.f, t.duration);
    c.offset = t.offset;
    c.canTransitionToSelf = t.canTransitionToSelf;
    out.push_back(std::move(c));
  }

  const RuntimeAnimatorController& m_c;
  AnimatorGraph& m_g;
};

}  // namespace

std::shared_ptr<const AnimatorGraph> AnimatorGraph::Compile(const RuntimeAnimatorController& c) {
  auto graph = std::make_shared<AnimatorGraph>();
  Compiler(c, *graph).Run();
  return graph;
}

int AnimatorGraph::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  return FindStateByHash(layer, AnimatorNameHash(name));
}

int AnimatorGraph::FindStateByHash(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  // Short name and full path are tested together for each state, so the lowest index wins
  // whichever of the two matched.
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].shortNameHash == hash || states[i].fullPathHash == hash)
      return static_cast<int>(i);
  return -1;
}

void AnimatorGraph::LogOnce(const std::string& key, const std::string& text) const {
  // insert reports true only for a new key. The graph is shared, so a message appears once for all
  // its animators, not once for each.
  if (m_logged.insert(key).second) Log::Warning(text);
}
