#pragma once
// Paths named inside content files are not trusted: they must stay in the content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ContentPath {
  std::filesystem::path relative;  // normalised, inside the content folder
  std::filesystem::path full;      // content folder / relative
};

// The checked path, or nullopt with `error` set when `text` is empty, absolute, uses '\',
// or leads out of `folder` (by "..", or through a symbolic link).
std::optional<ContentPath> ResolveContentPath(const std::filesystem::path& folder,
                                              std::string_view text, std::string& error);
