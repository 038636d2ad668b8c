/*
 * Decides whether a path may be read from the content folder and returns its relative and full
 * forms. Paths written inside content files are first checked for spelling, then meet the same
 * rule as paths the loader builds. That rule has a step on the text alone and a step that resolves
 * links on disk.
 */
#include "platform/content/content_path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLeaves = "leaves the content folder";

// Compares the whole first component, so "../a.json" matches and "..a.json" does not.
bool StartsWithParent(const fs::path& p) {
  return !p.empty() && *p.begin() == "..";
}

// Whether `full`, with every link resolved, is `folder` itself or below it. A link inside the
// folder may point anywhere, so the lexical check alone is not enough.
bool StaysInside(const fs::path& folder, const fs::path& full) {
  std::error_code ec;
  // Both sides are resolved, so a content folder that is itself reached through a link still
  // compares correctly. The weak form accepts a path whose last parts do not exist, which leaves a
  // missing file to be reported later as not found.
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path target = fs::weakly_canonical(full, ec);
  if (ec) return false;
  // With root /data/content, a target of /data/other/a.json becomes "../other/a.json" and is
  // refused. The root itself becomes "." and is refused too.
  const fs::path inside = target.lexically_relative(root);
  return !inside.empty() && inside != "." && !StartsWithParent(inside);
}

// The lexical part of the rule: relative, normalised, not climbing out.
std::optional<fs::path> NormalRelative(const fs::path& given) {
  if (given.has_root_directory() || given.has_root_name()) return std::nullopt;
  // Normalising first lets "a/../b.json" through as "b.json", while "a/../../b.json" becomes
  // "../b.json" and is refused.
  fs::path relative = given.lexically_normal();
  if (relative.empty() || relative == "." || StartsWithParent(relative)) return std::nullopt;
  return relative;
}

}  // namespace

std::optional<ContentPath> ResolveContentPath(const fs::path& folder, std::string_view text,
                                              std::string& error) {
  const std::string quoted = "path \"" + std::string(text) + "\"";
  if (text.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  if (text.find('\0') != std::string_view::npos || text.find('\\') != std::string_view::npos) {
    error = quoted + " must use '/' and no control characters";
    return std::nullopt;
  }
  fs::path given{std::string(text)};
  // NormalRelative would refuse this as well, but with the message about leaving the folder;
  // testing here gives the clearer reason.
  if (given.has_root_directory() || given.has_root_name()) {
    error = quoted + " is absolute; name it from the content folder";
    return std::nullopt;
  }
  std::string problem;
  auto path = ContentFilePath(folder, given, problem);
  if (!path) error = quoted + " " + problem;
  return path;
}

std::optional<ContentPath> ContentFilePath(const fs::path& folder, const fs::path& relative,
                                           std::string& error) {
  auto normal = NormalRelative(relative);
  if (!normal || !StaysInside(folder, folder / *normal)) {
    error = kLeaves;
    return std::nullopt;
  }
  return ContentPath{*normal, folder / *normal};
}
