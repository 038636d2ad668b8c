#pragma once
// Clip data and track mixers: the behaviours a director's graph notifies when it starts and
// stops, and the per-frame mix a track's mixer receives with every clip as a weighted input.
#include <cmath>
#include <span>

#include "platform/core/time.h"

class Object;
class PlayableGraph;
class PlayableBehaviour;

// The director's time for one evaluation.
struct FrameData {
  double time = 0;          // this evaluation
  double previousTime = 0;  // the last one (or where play started, or where time was set)
  double deltaTime = 0;     // director time advanced since the last evaluation
  bool looped = false;      // passed the end and went on from the start
  bool jumped = false;      // first evaluation since Play or since the time was set

  // Whether the play head passed `t` in this evaluation: after the previous time and up to this
  // one (within kTimeTolerance), across the end when it looped; on a jump, only where it landed.
  bool Passed(double t) const {
    if (jumped) return std::abs(t - time) <= kTimeTolerance;
    const bool afterPrevious = t > previousTime + kTimeTolerance;
    const bool upToNow = t <= time + kTimeTolerance;
    return looped ? afterPrevious || upToNow : afterPrevious && upToNow;
  }
};

// One clip of a track, as the track's mixer sees it this frame.
struct PlayableInput {
  PlayableBehaviour* behaviour = nullptr;  // the clip's data; null when its asset made none
  float weight = 0;                        // 0..1
  double localTime = 0;                    // seconds into the clip
};

// What a behaviour is handed: for a mixer, its track's clips as inputs in the track's order;
// for a clip's data, no inputs.
class Playable {
 public:
  Playable(PlayableGraph& graph, std::span<const PlayableInput> inputs)
      : m_graph(&graph), m_inputs(inputs) {}

  int GetInputCount() const { return static_cast<int>(m_inputs.size()); }
  // 0 (and null, and 0 s) for an index out of range.
  float GetInputWeight(int index) const { return InRange(index) ? m_inputs[index].weight : 0.f; }
  double GetInputTime(int index) const { return InRange(index) ? m_inputs[index].localTime : 0.0; }
  PlayableBehaviour* GetInput(int index) const {
    return InRange(index) ? m_inputs[index].behaviour : nullptr;
  }
  // The input's clip data as a T, or null when it is none or of another type.
  template <class T>
  T* GetInputBehaviour(int index) const {
    return dynamic_cast<T*>(GetInput(index));
  }
  PlayableGraph& GetGraph() const { return *m_graph; }

 private:
  bool InRange(int index) const { return index >= 0 && index < GetInputCount(); }

  PlayableGraph* m_graph;
  std::span<const PlayableInput> m_inputs;
};

// Base of clip data and of mixers. Each hook is optional; the director calls them inside its
// evaluation at step 10 of the frame, and logs what one throws.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  // Once when the director's graph starts (Play from stopped).
  virtual void OnGraphStart(Playable&) {}
  // Once when it stops (Stop, the end with wrap None, the director disabled or destroyed).
  virtual void OnGraphStop(Playable&) {}
  // Mixers only: every evaluated frame, with the track's bound object as the track's binding
  // type, or null when the track has no binding.
  virtual void ProcessFrame(Playable&, const FrameData&, Object* playerData) { (void)playerData; }
};
