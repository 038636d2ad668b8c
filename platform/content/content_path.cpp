#include "platform/content/content_path.h"

namespace {
bool StartsWithParent(const std::filesystem::path& p) {
  return !p.empty() && *p.begin() == "..";
}
}  // namespace

std::optional<ContentPath> ResolveContentPath(const std::filesystem::path& folder,
                                              std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "empty path";
    return std::nullopt;
  }
  if (text.find('\0') != std::string_view::npos || text.find('\\') != std::string_view::npos) {
    error = "path \"" + std::string(text) + "\" must use '/' and no control characters";
    return std::nullopt;
  }
  std::filesystem::path given{std::string(text)};
  if (given.has_root_directory() || given.has_root_name()) {
    error = "path \"" + std::string(text) + "\" is absolute; name it from the content folder";
    return std::nullopt;
  }
  std::filesystem::path relative = given.lexically_normal();
  if (relative.empty() || relative == "." || StartsWithParent(relative)) {
    error = "path \"" + std::string(text) + "\" leaves the content folder";
    return std::nullopt;
  }
  ContentPath out{relative, folder / relative};
  // A link inside the folder may still point out of it.
  std::error_code ec;
  auto root = std::filesystem::weakly_canonical(folder, ec);
  auto target = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(out.full, ec);
  if (ec || StartsWithParent(target.lexically_relative(root)) ||
      target.lexically_relative(root).empty()) {
    error = "path \"" + std::string(text) + "\" leaves the content folder";
    return std::nullopt;
  }
  return out;
}
