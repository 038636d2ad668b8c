/*
 * Builds clips, and keeps those made through Create in a store belonging to the current World. The
 * returned pointers are not owned by the caller and last as long as that store.
 */
#include "platform/audio/audio_clip.h"

#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace {
struct ClipStore : WorldServiceOf<ClipStore> {
  explicit ClipStore(World&) {}
  std::vector<std::unique_ptr<AudioClip>> clips;
};
}  // namespace

AudioClip::AudioClip(std::string clipName, float lengthSeconds)
    : m_length(lengthSeconds > 0.f ? lengthSeconds : 0.f) {
  name = std::move(clipName);
}

AudioClip* AudioClip::Create(std::string clipName, float lengthSeconds) {
  ClipStore* store = ClipStore::Current();
  if (!store) return nullptr;
  auto& clips = store->clips;
  clips.push_back(std::make_unique<AudioClip>(std::move(clipName), lengthSeconds));
  return clips.back().get();
}

void AudioClip::Describe(TypeInfo<AudioClip>& t) {
  // Bound straight to the member, so a loaded value skips the constructor's check; length()
  // therefore guards against negatives again.
  t.field("length", &AudioClip::m_length);
}
REGISTER_TYPE(AudioClip);
