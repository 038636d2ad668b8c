#pragma once
// Stand-in for the feedback-effects player: plays are recorded, not rendered.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

// The feedback-effects package's player: plays its prepared set of feedbacks (shakes, flashes,
// sounds), which are content of the package. Here each play and stop is recorded, and OnPlay is
// raised, so that tests and the program can follow them.
class FeedbackPlayer : public Behaviour {
 public:
  // Played only while active and enabled, as the package does; otherwise nothing happens.
  void PlayFeedbacks();
  void StopFeedbacks();

  // Game times of the plays and stops, in order.
  const std::vector<double>& plays() const { return m_plays; }
  const std::vector<double>& stops() const { return m_stops; }
  int playCount() const { return static_cast<int>(m_plays.size()); }

  Event<> OnPlay;
  Event<> OnStop;

  static void Describe(TypeInfo<FeedbackPlayer>& t);

 private:
  std::vector<double> m_plays;
  std::vector<double> m_stops;
};
