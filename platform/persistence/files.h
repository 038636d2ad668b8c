#pragma once
// File access for everything the game keeps between runs. Every write goes through WriteAtomic,
// so a crash or a full disk never leaves a half-written file where the old one was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Files {

// Writes `bytes` to `file` + ".tmp" in the same folder, flushes it to the disk, then renames it
// over `file`. Creates the parent folder. On failure logs an error naming the file, removes the
// temporary, leaves any old `file` untouched and returns false.
bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes);

// The whole file, byte for byte; nullopt when it is missing (silently) or unreadable (logged).
std::optional<std::string> ReadAll(const std::filesystem::path& file);

bool Exists(const std::filesystem::path& file);

// True when a file was removed; false when there was none or it could not be removed (logged).
bool Remove(const std::filesystem::path& file);

// Renames `file` to `file` + ".corrupt" (replacing an older one) and logs it, so a file that
// cannot be read is kept for inspection instead of being overwritten. Returns the new path, or
// an empty path when the rename failed (logged).
std::filesystem::path SetAsideCorrupt(const std::filesystem::path& file);

// The persistent-data folder: `option` (from --data DIR), else $QUORVELLE_DATA, else
// $XDG_DATA_HOME/quorvelle, else $HOME/.local/share/quorvelle. Empty values count as unset.
// Creates the folder; returns it as an absolute path.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option);

// Test switch: while set, WriteAtomic stops after the temporary is written and flushed, as if the
// process died before the rename. The temporary stays behind and WriteAtomic returns false.
void SetFailBeforeRename(bool fail);

}  // namespace Files
