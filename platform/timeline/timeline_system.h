#pragma once
// The World's playing directors, evaluated at step 10 of the frame before the camera brains,
// so a cut-scene's camera moves are seen the same frame.
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

class PlayableDirector;

class TimelineSystem : public WorldServiceOf<TimelineSystem> {
 public:
  explicit TimelineSystem(World& world);

  // Directors join when enabled and leave when disabled.
  void Add(PlayableDirector& director);
  void Remove(PlayableDirector& director);

 private:
  void Step();

  World& m_world;
  std::vector<Ref<PlayableDirector>> m_directors;
  std::vector<Ref<PlayableDirector>> m_snapshot;  // keeps its capacity frame to frame
};
