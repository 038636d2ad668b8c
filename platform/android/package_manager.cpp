/*
 * Answers launch queries from a list of package ids held per World, which callers fill and empty
 * by hand, and records each query it receives while a World is live.
 */
#include "platform/android/package_manager.h"

#include <algorithm>

#include "platform/core/world.h"

namespace {

struct PackageState : WorldServiceOf<PackageState> {
  explicit PackageState(World&) {}
  std::vector<std::string> installed;
  std::string failure;
  std::vector<std::string> queries;
};

}  // namespace

bool PackageManager::HasLaunchIntent(std::string_view packageId) {
  PackageState* s = PackageState::Current();
  if (!s) return false;
  // Recorded before the failure check, so a query that throws is listed too.
  s->queries.emplace_back(packageId);
  if (!s->failure.empty()) throw AndroidJavaException(s->failure);
  return std::find(s->installed.begin(), s->installed.end(), packageId) != s->installed.end();
}

void PackageManager::Install(std::string packageId) {
  // Duplicates are kept: installing an id twice stores it twice.
  if (PackageState* s = PackageState::Current()) s->installed.push_back(std::move(packageId));
}

void PackageManager::Uninstall(std::string_view packageId) {
  // Erases every copy of the id, so one call undoes repeated installs.
  if (PackageState* s = PackageState::Current()) std::erase(s->installed, packageId);
}

void PackageManager::FailQueries(std::string message) {
  if (PackageState* s = PackageState::Current()) s->failure = std::move(message);
}

std::vector<std::string> PackageManager::Queries() {
  PackageState* s = PackageState::Existing();
  return s ? s->queries : std::vector<std::string>();
}
