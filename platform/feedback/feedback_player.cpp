/*
 * Records the game time of each accepted play or stop, then raises the matching event.
 */
#include "platform/feedback/feedback_player.h"

#include "platform/core/time.h"

void FeedbackPlayer::PlayFeedbacks() {
  if (!isActiveAndEnabled()) return;
  // Recorded before the event, so a listener that reads playCount() finds this play already
  // counted.
  m_plays.push_back(Time::timeAsDouble());
  OnPlay.Invoke();
}

void FeedbackPlayer::StopFeedbacks() {
  if (!isActiveAndEnabled()) return;
  m_stops.push_back(Time::timeAsDouble());
  OnStop.Invoke();
}

void FeedbackPlayer::Describe(TypeInfo<FeedbackPlayer>& t) {
  t.event("OnPlay", &FeedbackPlayer::OnPlay)
      .event("OnStop", &FeedbackPlayer::OnStop)
      .method<void()>("PlayFeedbacks", &FeedbackPlayer::PlayFeedbacks)
      .method<void()>("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
}
REGISTER_TYPE(FeedbackPlayer);
