/*
 * Holds the quality level names, the current level and a log of accepted changes in a service of
 * the current World. Without a World, reads give an empty list or 0 and writes do nothing.
 */
#include "platform/rendering/quality_settings.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
struct QualityState : WorldServiceOf<QualityState> {
  explicit QualityState(World&) {}
  std::vector<std::string> names{"Low", "Medium", "High"};
  // An index into names, so 2 is "High".
  int level = 2;
  std::vector<QualitySettings::Change> changes;
};
QualityState* State() {
  return QualityState::Current();
}
}  // namespace

std::vector<std::string> QualitySettings::names() {
  QualityState* s = State();
  return s ? s->names : std::vector<std::string>{};
}

void QualitySettings::SetNames(std::vector<std::string> levelNames) {
  QualityState* s = State();
  if (!s) return;
  s->names = std::move(levelNames);
  int count = static_cast<int>(s->names.size());
  // With level 2 and two new names, the level becomes 1. An empty list gives -1, which the next
  // line raises to 0. This adjustment is not added to changes.
  if (s->level >= count) s->level = count - 1;
  if (s->level < 0) s->level = 0;
}

int QualitySettings::GetQualityLevel() {
  QualityState* s = State();
  return s ? s->level : 0;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityState* s = State();
  if (!s) return;
  if (index < 0 || index >= static_cast<int>(s->names.size())) {
    Log::Error("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
               std::to_string(s->names.size()) + ")");
    return;
  }
  s->level = index;
  // Choosing the level already in use is recorded too.
  s->changes.push_back({index, applyExpensiveChanges});
}

std::vector<QualitySettings::Change> QualitySettings::changes() {
  QualityState* s = State();
  return s ? s->changes : std::vector<Change>{};
}
