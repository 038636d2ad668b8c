#pragma once
// File access for everything the game keeps between runs. Every write goes through WriteAtomic,
// so a crash or a full disk never leaves a half-written file where the old one was; every store
// reads and writes its file through a StoreFile, which holds the rule for files it cannot use.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Files {

// Writes `bytes` to a temporary of its own in the same folder ("NAME.tmp-PID-COUNT-RANDOM",
// created exclusively, so two writers never share one), flushes it to the disk, then renames it
// over `file`. Creates the parent folder. On failure reports a failed save naming the file,
// removes the temporary, leaves any old `file` untouched and returns false.
bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes);

// The whole file, byte for byte; nullopt when it is missing (silently), not a regular file or
// unreadable (logged). A FIFO is refused without waiting for a writer.
std::optional<std::string> ReadAll(const std::filesystem::path& file);

// True when an entry of that name is there, even a link that leads nowhere.
bool Exists(const std::filesystem::path& file);

// True when a file was removed; false when there was none or it could not be removed (logged).
bool Remove(const std::filesystem::path& file);

// Renames `file` to `file` + ".corrupt" (replacing an older one) and logs it, so a file that
// cannot be read is kept for inspection instead of being overwritten. Returns the new path, or
// an empty path when the rename failed (logged).
std::filesystem::path SetAsideCorrupt(const std::filesystem::path& file);

// Removes the temporaries of `file` that writers which are no longer running left behind (a
// crash between writing and renaming). Temporaries of running processes are left to them.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Logs `message` as an error and records it for FailedSaves.
void ReportFailedSave(std::string_view message);

// Every failed save reported since the current World started, oldest first; empty with no World.
// The program asks after its final save, to end with a failure when something was not kept.
std::vector<std::string> FailedSaves();

// The persistent-data folder: `option` (from --data DIR), else $QUORVELLE_DATA, else
// $XDG_DATA_HOME/quorvelle, else $HOME/.local/share/quorvelle. Empty values count as unset.
// Creates the folder; returns it as an absolute path.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option);

// Test switch: while set, WriteAtomic stops after the temporary is written and flushed, as if the
// process died before the rename. The temporary stays behind and WriteAtomic returns false.
void SetFailBeforeRename(bool fail);

}  // namespace Files

// What a StoreFile found when it read its file.
enum class StoreRead {
  Missing,    // nothing there: the store starts empty and writes freely
  Read,       // the bytes are there
  KeptAside,  // refused (logged) and renamed to NAME.corrupt: the store starts empty
  LeftAlone,  // there but unusable, and not kept aside (logged): never written over
};

struct StoreContents {
  StoreRead status = StoreRead::Missing;
  std::string bytes;  // only when Read
};

// One file a store keeps between runs. A file that does not parse is kept aside as NAME.corrupt
// and the store starts empty; a file that is there but cannot be read (not a regular file, not
// readable), or is corrupt and cannot be kept aside, is left alone: every later write to it is
// refused and reported, so good data that this run could not read is never lost.
class StoreFile {
 public:
  // `what` names the store in messages ("Preferences file"). A file past `maxBytes` is refused
  // as corrupt, and so is a write past it. Removes stale temporaries of `file` at once.
  StoreFile(std::filesystem::path file, std::string what, std::size_t maxBytes);

  StoreContents Read();
  // For bytes that Read gave but that do not parse: logs `reason` and keeps the file aside, or
  // leaves it alone when that fails. Gives KeptAside or LeftAlone.
  StoreRead Reject(std::string_view reason);
  // Writes atomically. False when refused or failed; each failure is reported once, and the same
  // failure again (a retry with nothing changed on the disk) is not reported twice.
  bool Write(std::string_view bytes);

  bool LeftAlone() const { return m_leftAlone; }
  const std::filesystem::path& Path() const { return m_file; }
  std::size_t MaxBytes() const { return m_maxBytes; }

 private:
  StoreRead LeaveAlone(const std::string& message);
  bool Fail(std::string message);

  std::filesystem::path m_file;
  std::string m_what;
  std::size_t m_maxBytes;
  bool m_leftAlone = false;
  std::string m_lastFailure;
};
