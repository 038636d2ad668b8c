#pragma once
// Signals: markers on a signal track that, when the play head passes them, raise the reaction
// the bound receiver keeps for that signal.
//   the asset:  {"type": "SignalAsset"}                                   assets/signals/end.json
//   the track:  {"type": "SignalTrack", "name": "Signals",
//                "fields": {"markers": [{"time": 4.9, "signal": "assets/signals/end.json"}]}}
//   the scene:  {"type": "SignalReceiver", "fields": {"reactions": [
//                 {"signal": "assets/signals/end.json", "reaction": [wiring entries]}]}}
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/timeline/track_asset.h"

class SignalAsset : public ScriptableObject {};

// A marker: the signal it sends and when.
struct SignalEmitter {
  double time = 0;
  Ref<SignalAsset> asset;

  static void DescribeRecord(RecordInfo<SignalEmitter>& r);
};

// One signal and the reaction a receiver runs for it.
struct SignalReaction {
  Ref<SignalAsset> signal;
  Event<> reaction;

  static void DescribeRecord(RecordInfo<SignalReaction>& r);
};

class SignalReceiver : public Behaviour {
 public:
  std::vector<SignalReaction> reactions;

  // Raises the reaction of every entry for `signal` (in order); none is a no-op.
  void OnNotify(SignalAsset* signal);

  static void Describe(TypeInfo<SignalReceiver>& t);
};

class SignalTrack : public TrackAsset {
 public:
  std::vector<SignalEmitter> markers;  // sorted by time when read

  std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph& graph, GameObject& owner,
                                                      int inputCount) override;
  double end() const override;

  static void Describe(TypeInfo<SignalTrack>& t);

 private:
  void SortMarkers(FieldContext&);
};
