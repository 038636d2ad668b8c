#pragma once
// Reading one file of the content folder: the same checks whatever refers to the file.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/content/content_path.h"

// Hand-written scenes and assets are kilobytes, and a parsed JSON document takes about ten
// times its text in memory, so anything past this is a mistake that would otherwise cost a
// phone hundreds of megabytes and seconds of parsing.
inline constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t{16} << 20;

// Whether `path` names a regular file no larger than the limit; false with `error` set ("file not
// found", "not a regular file", "file larger than ..."). Reads nothing, so a pipe or a device in
// the file's place cannot block.
bool CheckContentFile(const ContentPath& path, std::string& error);

// The whole file, after CheckContentFile; nullopt with `error` set.
std::optional<std::string> ReadContentFile(const ContentPath& path, std::string& error);
