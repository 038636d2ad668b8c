/*
 * Keeps the enabled directors and advances each living one in the Timeline phase of the frame,
 * handing it both the game and the unscaled delta.
 */
#include "platform/timeline/timeline_system.h"

#include <algorithm>

#include "platform/timeline/playable_director.h"

TimelineSystem::TimelineSystem(World& world) : m_world(world) {
  world.AddPhaseHook(FramePhase::Timeline, [this] { Step(); });
}

void TimelineSystem::Add(PlayableDirector& director) {
  for (const auto& d : m_directors)
    if (d.get() == &director) return;
  m_directors.emplace_back(&director);
}

void TimelineSystem::Remove(PlayableDirector& director) {
  // Entries whose director has died are swept out in the same pass.
  std::erase_if(m_directors,
                [&](const Ref<PlayableDirector>& d) { return d.Identity() == &director || !d; });
}

void TimelineSystem::Step() {
  // Directors enabled by another's evaluation start next frame.
  m_snapshot.assign(m_directors.begin(), m_directors.end());
  const double game = m_world.DeltaTime();
  const double unscaled = m_world.UnscaledDeltaTime();
  // The copy is walked because Advance may change m_directors.
  for (const auto& d : m_snapshot)
    if (PlayableDirector* director = d.get()) director->Advance(game, unscaled);
}
