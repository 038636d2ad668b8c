/*
 * Stores track families under both name and track type, and lets a track find its own family at
 * run time. Content goes through the name, living tracks through their type.
 */
#include "platform/timeline/track_asset.h"

#include <algorithm>

const TypeDescriptor* TrackFamily::ClipDescriptor() const {
  return clipType == typeid(void) ? nullptr : TypeRegistry::Get().Find(clipType);
}

TrackRegistry& TrackRegistry::Get() {
  static TrackRegistry registry;
  return registry;
}

void TrackRegistry::Add(TrackFamily family) {
  // Each family has its own allocation, so pointers in the two maps stay valid when m_families
  // grows.
  auto stored = std::make_unique<TrackFamily>(std::move(family));
  m_byName[stored->name] = stored.get();
  m_byType[stored->trackType] = stored.get();
  m_families.push_back(std::move(stored));
}

const TrackFamily* TrackRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

const TrackFamily* TrackRegistry::Find(std::type_index trackType) const {
  auto it = m_byType.find(trackType);
  return it == m_byType.end() ? nullptr : it->second;
}

const TrackFamily* TrackAsset::family() const {
  // This is the dynamic type: an unregistered subclass gets null, not its base's family.
  return TrackRegistry::Get().Find(std::type_index(typeid(*this)));
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableGraph&, GameObject&, int) {
  return std::make_unique<PlayableBehaviour>();
}

double TrackAsset::end() const {
  double last = 0;
  for (const TimelineClip& clip : clips) last = std::max(last, clip.end());
  return last;
}
