/*
 * Turns markers on a track into events on a receiver. Reading the track drops invalid markers and
 * sorts the rest, the graph asks the track for a mixer, and the mixer hands the signals passed in
 * a frame to the bound receiver, which invokes the matching reactions. Sending in time order
 * relies on that sorting, as the mixer does not sort.
 */
#include "platform/timeline/signal_track.h"

#include <algorithm>

void SignalEmitter::DescribeRecord(RecordInfo<SignalEmitter>& r) {
  r.field("time", &SignalEmitter::time).field("signal", &SignalEmitter::asset);
}

void SignalReaction::DescribeRecord(RecordInfo<SignalReaction>& r) {
  r.field("signal", &SignalReaction::signal)
      .event("reaction", &SignalReaction::reaction)
      .label([](const SignalReaction& entry) {
        const SignalAsset* signal = entry.signal.get();
        return "reaction to \"" + (signal ? signal->name : std::string()) + "\"";
      });
}

void SignalReceiver::OnNotify(SignalAsset* signal) {
  if (!signal) return;
  // Copies: a reaction may change the table while it runs.
  std::vector<Event<>> due;
  for (const SignalReaction& entry : reactions)
    if (entry.signal.get() == signal) due.push_back(entry.reaction);
  for (const Event<>& reaction : due) reaction.Invoke();
}

void SignalReceiver::Describe(TypeInfo<SignalReceiver>& t) {
  t.field("reactions", &SignalReceiver::reactions);
}

namespace {

// Sends each marker the play head passed this frame, in time order (across a loop: those
// before the end first).
class SignalMixer final : public PlayableBehaviour {
 public:
  explicit SignalMixer(std::vector<SignalEmitter> markers) : m_markers(std::move(markers)) {}

  void ProcessFrame(Playable&, const FrameData& frame, Object* playerData) override {
    auto* receiver = dynamic_cast<SignalReceiver*>(playerData);
    if (!receiver) return;
    // A reaction may destroy the receiver, so this reference is tested before each marker.
    Ref<SignalReceiver> alive(receiver);
    auto send = [&](bool beforeWrap) {
      for (const SignalEmitter& marker : m_markers) {
        if (!alive) return;
        // In a looped frame the first pass takes markers later than previousTime and the second
        // takes the rest. With previousTime 4.8, a marker at 4.9 belongs to the first pass and one
        // at 0.05 to the second.
        if (frame.looped && (marker.time > frame.previousTime) != beforeWrap) continue;
        if (frame.Passed(marker.time)) receiver->OnNotify(marker.asset.get());
      }
    };
    send(true);
    if (frame.looped) send(false);
  }

 private:
  std::vector<SignalEmitter> m_markers;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> SignalTrack::CreateTrackMixer(PlayableGraph&, GameObject&, int) {
  return std::make_unique<SignalMixer>(markers);
}

double SignalTrack::end() const {
  double last = TrackAsset::end();
  // A marker after the last clip lengthens the track, and with it the timeline's duration.
  for (const SignalEmitter& marker : markers) last = std::max(last, marker.time);
  return last;
}

void SignalTrack::SortMarkers(FieldContext& ctx) {
  for (const SignalEmitter& marker : markers)
    if (!(marker.time >= 0)) ctx.Error("field \"markers\": a marker's time is 0 s or more");
  // The negated comparison also drops NaN, which would break the ordering the sort needs.
  std::erase_if(markers, [](const SignalEmitter& m) { return !(m.time >= 0); });
  std::stable_sort(markers.begin(), markers.end(),
                   [](const SignalEmitter& a, const SignalEmitter& b) { return a.time < b.time; });
}

void SignalTrack::Describe(TypeInfo<SignalTrack>& t) {
  t.field("markers", &SignalTrack::markers).check(&SignalTrack::SortMarkers);
}

REGISTER_TYPE(SignalAsset);
REGISTER_TYPE(SignalReceiver);
REGISTER_TRACK(SignalTrack, void, SignalReceiver);
