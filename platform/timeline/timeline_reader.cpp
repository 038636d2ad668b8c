// Reading a timeline asset's tracks and clips from content, with the checks that keep clip
// weights meaningful (eases inside the clip, overlaps between two clips that both blend).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/content_json.h"
#include "platform/timeline/timeline_asset.h"

namespace {

// Errors of one track or clip: "field "tracks" [2] (SubtitleTrack "Lines"), clip 1: ...".
class Where {
 public:
  Where(FieldContext& ctx, std::string label) : m_ctx(ctx), m_label(std::move(label)) {}
  void Error(const std::string& why) const { m_ctx.Error(m_label + ": " + why); }
  Where Inner(const std::string& more) const { return Where(m_ctx, m_label + ", " + more); }
  // The returned function keeps a pointer to this object, so it must not be called after the Where
  // is gone.
  std::function<void(const std::string&)> Reporter() const {
    return [this](const std::string& line) { Error(line); };
  }

 private:
  FieldContext& m_ctx;
  std::string m_label;
};

// A missing key counts as success and leaves `out` at its default; `out` is written only once the
// value has passed the check.
bool ReadSeconds(const nlohmann::json& clip, const char* key, double& out, const Where& where) {
  auto it = clip.find(key);
  if (it == clip.end()) return true;
  // The kind is tested first, because get<double>() throws on a string or an object.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
    where.Error("key \"" + std::string(key) + "\": expected seconds, 0 or more");
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadExtrapolation(const nlohmann::json& clip, const char* key, ClipExtrapolation& out,
                       FieldContext& ctx, const Where& where) {
  auto it = clip.find(key);
  if (it == clip.end()) return true;
  // The error is caught here so that a bad value costs this one clip and not the whole track list.
  try {
    FieldCodec<ClipExtrapolation>::Read(out, *it, ctx);
    return true;
  } catch (const FieldError& e) {
    where.Error("key \"" + std::string(key) + "\": " + e.what());
    return false;
  }
}

// One clip, or false when it is left out.
bool ReadClip(const nlohmann::json& entry, const TrackFamily& family, TimelineClip& clip,
              FieldContext& ctx, const Where& where) {
  if (!entry.is_object()) {
    where.Error("expected an object, got " + JsonKindName(entry));
    return false;
  }
  const TypeDescriptor* clipType = family.ClipDescriptor();
  if (!clipType || !clipType->create) {
    where.Error(family.name + " holds no clips");
    return false;
  }
  // Unknown keys are reported, but the clip is still read.
  for (const auto& [key, value] : entry.items())
    if (key != "start" && key != "duration" && key != "easeIn" && key != "easeOut" &&
        key != "preExtrapolation" && key != "postExtrapolation" && key != "fields")
      where.Error("unknown key \"" + key + "\"");
  ClipTiming& t = clip.timing;
  if (!ReadSeconds(entry, "start", t.start, where) ||
      !ReadSeconds(entry, "duration", t.duration, where) ||
      !ReadSeconds(entry, "easeIn", t.easeInDuration, where) ||
      !ReadSeconds(entry, "easeOut", t.easeOutDuration, where) ||
      !ReadExtrapolation(entry, "preExtrapolation", clip.preExtrapolation, ctx, where) ||
      !ReadExtrapolation(entry, "postExtrapolation", clip.postExtrapolation, ctx, where))
    return false;
  // The duration defaults to 0, so this also catches a clip that leaves the key out.
  if (!(t.duration > 0)) {
    where.Error("key \"duration\": a clip lasts more than 0 s");
    return false;
  }

  // `made` owns the new object until the cast has succeeded, so a wrong type is destroyed on
  // return. Only then does ownership pass to the clip.
  std::unique_ptr<Object> made = clipType->create();
  auto* asset = dynamic_cast<PlayableAsset*>(made.get());
  if (!asset) {
    where.Error(clipType->name + " is not a clip type");
    return false;
  }
  made.release();
  clip.asset.reset(asset);
  if (auto fields = entry.find("fields"); fields != entry.end())
    ReadFields(*asset, *clipType, *fields, ctx, where.Reporter());

  // From here on a bad setting is reported and reset, and the clip itself stays.
  const ClipCaps caps = asset->clipCaps();
  if ((t.easeInDuration > 0 || t.easeOutDuration > 0) && !HasCaps(caps, ClipCaps::Blending)) {
    where.Error("key \"easeIn\"/\"easeOut\": clips of " + family.name + " do not blend");
    t.easeInDuration = t.easeOutDuration = 0;
  }
  // Longer eases would make the rise and the fall cross. In a 1 s clip, eases of 0.75 s each add
  // up to 1.5 s, so both are set to 0.
  if (t.easeInDuration + t.easeOutDuration > t.duration + kTimeTolerance) {
    where.Error("key \"easeIn\"/\"easeOut\": together longer than the clip");
    t.easeInDuration = t.easeOutDuration = 0;
  }
  const bool holds = clip.preExtrapolation == ClipExtrapolation::Hold ||
                     clip.postExtrapolation == ClipExtrapolation::Hold;
  if (holds && !HasCaps(caps, ClipCaps::Extrapolation)) {
    where.Error("key \"preExtrapolation\"/\"postExtrapolation\": clips of " + family.name +
                " do not extrapolate");
    clip.preExtrapolation = clip.postExtrapolation = ClipExtrapolation::None;
  }
  return true;
}

// Needs a clip with an asset, which ReadClip guarantees for each clip it accepts.
bool Blends(const TimelineClip& clip) {
  return HasCaps(clip.asset->clipCaps(), ClipCaps::Blending);
}

// Overlaps become blends between the two clips; a clip overlapping a clip that does not blend,
// lying inside another or reaching past its neighbour into the one before is left out.
void LinkClips(std::vector<TimelineClip>& clips, const std::vector<int>& order,
               const Where& where) {
  // Expects the clips sorted by start, with `order` holding each clip's index in the content for
  // messages. Each clip is compared with the last one kept, so a clip that was left out does not
  // affect those after it.
  std::vector<TimelineClip> kept;
  kept.reserve(clips.size());
  std::vector<int> keptOrder;
  for (std::size_t k = 0; k < clips.size(); ++k) {
    TimelineClip& clip = clips[k];
    const Where at = where.Inner("clip " + std::to_string(order[k]));
    if (!kept.empty()) {
      TimelineClip& previous = kept.back();
      const double overlap = previous.end() - clip.start();
      // The tolerance lets clips that merely touch, give or take rounding, pass without a blend.
      if (overlap > kTimeTolerance) {
        const std::string other = "clip " + std::to_string(keptOrder.back());
        if (!Blends(previous) || !Blends(clip)) {
          at.Error("overlaps " + other + ", and its clips do not blend");
          continue;
        }
        if (clip.end() <= previous.end() + kTimeTolerance) {
          at.Error("lies inside " + other);
          continue;
        }
        // Three clips must not have weight at the same time, since a blend only balances two. With
        // clips at 0..4, 3..6 and 3.5..8, the third starts before the first ends and is left out.
        if (kept.size() >= 2 && kept[kept.size() - 2].end() > clip.start() + kTimeTolerance) {
          at.Error("overlaps more than one clip");
          continue;
        }
        // Both sides get the same length, so the two curves mirror each other. Clips at 0..4 and
        // 3..6 blend over 1 s; at 3.25 the first weighs 0.84375 and the second 0.15625.
        previous.timing.blendOutDuration = overlap;
        clip.timing.blendInDuration = overlap;
      }
    }
    kept.push_back(std::move(clip));
    keptOrder.push_back(order[k]);
  }
  clips = std::move(kept);

  // Holds fill the gaps next to a clip: before the first frame back to the previous clip's end
  // (unless that clip holds forward), after the last frame up to the next clip's start.
  constexpr double kForever = std::numeric_limits<double>::infinity();
  // Runs after the removals above, so the neighbours seen here are the clips that stay.
  for (std::size_t k = 0; k < clips.size(); ++k) {
    ClipTiming& t = clips[k].timing;
    // The previous clip's forward hold already fills the gap up to this start; holding back as
    // well would give both clips weight 1 there.
    const bool previousHolds = k > 0 && clips[k - 1].postExtrapolation == ClipExtrapolation::Hold;
    const double previousEnd = k > 0 ? clips[k - 1].end() : 0.0;
    const double nextStart = k + 1 < clips.size() ? clips[k + 1].start() : kForever;
    // A first clip holds back to 0. With one clip ending at 2 and the next starting at 5, a
    // backward hold covers 2 to 5. If the two overlap, min keeps the start, so the hold is empty.
    t.holdFrom = clips[k].preExtrapolation == ClipExtrapolation::Hold && !previousHolds
                     ? std::min(previousEnd, t.start)
                     : t.start;
    // A last clip that holds has no next start and holds forever. The max keeps the hold from
    // ending inside the clip when the next one overlaps it.
    t.holdUntil = clips[k].postExtrapolation == ClipExtrapolation::Hold
                      ? std::max(nextStart, t.end())
                      : t.end();
  }
}

void ReadClips(TrackAsset& track, const TrackFamily& family, const nlohmann::json& list,
               FieldContext& ctx, const Where& where) {
  if (!list.is_array()) {
    where.Error("key \"clips\": expected a list of clips");
    return;
  }
  std::vector<TimelineClip> clips;
  // Runs parallel to `clips` and keeps each index from the content, so messages still name the
  // right clip after skipping and sorting.
  std::vector<int> order;
  for (std::size_t i = 0; i < list.size(); ++i) {
    TimelineClip clip;
    if (!ReadClip(list[i], family, clip, ctx, where.Inner("clip " + std::to_string(i)))) continue;
    clips.push_back(std::move(clip));
    order.push_back(static_cast<int>(i));
  }
  // By start, keeping the file's order among equal starts.
  std::vector<std::size_t> byStart(clips.size());
  for (std::size_t i = 0; i < byStart.size(); ++i) byStart[i] = i;
  // Sorting indices lets one permutation serve both lists. Starts of 5, 0 and 2 give the order 1,
  // 2, 0.
  std::stable_sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
    return clips[a].start() < clips[b].start();
  });
  std::vector<TimelineClip> sorted;
  std::vector<int> sortedOrder;
  for (std::size_t i : byStart) {
    // Each index occurs once in `byStart`, so no clip is moved from twice.
    sorted.push_back(std::move(clips[i]));
    sortedOrder.push_back(order[i]);
  }
  LinkClips(sorted, sortedOrder, where);
  track.clips = std::move(sorted);
}

// Returns null when the track is left out; a bad name, an unknown key or a bad clip is reported
// without losing the track.
std::unique_ptr<TrackAsset> ReadTrack(const nlohmann::json& entry, FieldContext& ctx,
                                      const std::string& label) {
  const Where at(ctx, label);
  if (!entry.is_object()) {
    at.Error("expected an object, got " + JsonKindName(entry));
    return nullptr;
  }
  for (const auto& [key, value] : entry.items())
    if (key != "type" && key != "name" && key != "clips" && key != "fields")
      at.Error("unknown key \"" + key + "\"");
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) {
    at.Error("key \"type\": expected the name of a track type");
    return nullptr;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  const TrackFamily* family = TrackRegistry::Get().Find(typeName);
  // A type must be known twice: as a track family, which tells what its clips are, and as a
  // registered type that can be created.
  const TypeDescriptor* trackType = family ? TypeRegistry::Get().Find(family->trackType) : nullptr;
  if (!trackType || !trackType->create) {
    at.Error("key \"type\": unknown track type \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<Object> made = trackType->create();
  std::unique_ptr<TrackAsset> track(dynamic_cast<TrackAsset*>(made.get()));
  if (!track) return nullptr;
  made.release();

  // The type name serves as stream name when the content gives none or gives one that is not a
  // string.
  track->name = typeName;
  if (auto name = entry.find("name"); name != entry.end()) {
    if (name->is_string())
      track->name = name->get<std::string>();
    else
      at.Error("key \"name\": expected the track's stream name");
  }
  // Built only now, because the label includes the final stream name.
  const Where inside(ctx, label + " (" + typeName + " \"" + track->name + "\")");
  if (auto fields = entry.find("fields"); fields != entry.end())
    ReadFields(*track, *trackType, *fields, ctx, inside.Reporter());
  if (auto clips = entry.find("clips"); clips != entry.end())
    ReadClips(*track, *family, *clips, ctx, inside);
  return track;
}

}  // namespace

void FieldCodec<TrackList>::Read(TrackList& out, const nlohmann::json& j, FieldContext& ctx) {
  // Thrown before the clear, so `out` keeps its tracks when the value is not a list.
  if (!j.is_array()) throw FieldError("expected a list of tracks");
  out.clear();
  // The label uses the index in the content, which can differ from the index in `out` once a track
  // was left out.
  for (std::size_t i = 0; i < j.size(); ++i)
    if (auto track = ReadTrack(j[i], ctx, "field \"tracks\" [" + std::to_string(i) + "]"))
      out.push_back(std::move(track));
}
