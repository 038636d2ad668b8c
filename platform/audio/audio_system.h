#pragma once
// The audio of one World: the listener's state, the sources that can play, and the journal of
// every play. Sources advance on game time late in the frame, after the cameras.
#include <vector>

#include "platform/audio/audio_play.h"
#include "platform/core/world.h"

class AudioSystem : public WorldServiceOf<AudioSystem> {
 public:
  explicit AudioSystem(World& world);

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Record(AudioPlay play) { m_journal.push_back(std::move(play)); }
  const std::vector<AudioPlay>& journal() const { return m_journal; }
  void ClearJournal() { m_journal.clear(); }

  float volume = 1.f;
  bool pause = false;

 private:
  void Step();

  std::vector<AudioSource*> m_sources;  // enabled ones; each leaves in OnDisable
  std::vector<AudioSource*> m_snapshot;
  std::vector<AudioPlay> m_journal;
};
