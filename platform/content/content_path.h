#pragma once
// Paths into the content folder are not trusted: every file read from it must stay inside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ContentPath {
  std::filesystem::path relative;  // normalised, inside the content folder
  std::filesystem::path full;      // content folder / relative
};

// A path named inside a content file ("assets/guards/patrol.json"): the checked path, or nullopt
// with `error` set when `text` is empty, absolute, uses '\', or leads out of `folder` (by "..",
// or through a symbolic link).
std::optional<ContentPath> ResolveContentPath(const std::filesystem::path& folder,
                                              std::string_view text, std::string& error);

// A file the loader names itself ("build.json", "scenes/A.json"): the same rule, with an error
// that does not repeat the path ("leaves the content folder").
std::optional<ContentPath> ContentFilePath(const std::filesystem::path& folder,
                                           const std::filesystem::path& relative,
                                           std::string& error);
