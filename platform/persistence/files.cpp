#include "platform/persistence/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_failBeforeRename{false};
std::atomic<std::uint64_t> g_temporaryCount{0};

std::string ErrorText(int error) {
  return std::error_code(error, std::system_category()).message();
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now, giving errno when that failed (a write may only fail to reach the disk here).
  int Close() {
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

// ---- temporaries

std::string TemporaryPrefix(const fs::path& file) {
  return file.filename().string() + ".tmp-";
}

unsigned RandomPart() {
  try {
    std::random_device random;
    return random();
  } catch (const std::exception&) {
    return 0;  // the pid, the count and the exclusive create still keep names apart
  }
}

// Names the process, the write and a random part, so that no two writes pick the same name, not
// even two processes with one pid in different containers sharing a data folder.
fs::path TemporaryName(const fs::path& file) {
  const std::uint64_t count = ++g_temporaryCount;
  char hex[9];
  *std::to_chars(hex, hex + 8, RandomPart(), 16).ptr = '\0';
  return file.parent_path() / (TemporaryPrefix(file) + std::to_string(::getpid()) + "-" +
                               std::to_string(count) + "-" + hex);
}

// The pid in a name that TemporaryName gave for `file`; nullopt for any other name.
std::optional<pid_t> TemporaryOwner(const fs::path& file, const std::string& name) {
  const std::string prefix = TemporaryPrefix(file);
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* p = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  long long pid = 0;
  unsigned long long count = 0;
  unsigned random = 0;
  auto r = std::from_chars(p, end, pid);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-') return std::nullopt;
  r = std::from_chars(r.ptr + 1, end, count);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '-') return std::nullopt;
  r = std::from_chars(r.ptr + 1, end, random, 16);
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  // Zero and negative pids mean process groups to kill(); they are never a writer.
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A fresh temporary for `file`, never one that is already there; the descriptor is -1 (and
// `error` set) when none could be made.
int CreateTemporary(const fs::path& file, fs::path& tmp, int& error) {
  constexpr int kAttempts = 8;
  for (int i = 0; i < kAttempts; ++i) {
    tmp = TemporaryName(file);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    error = errno;
    if (error != EEXIST) break;
  }
  return -1;
}

// Writes all of `bytes` and flushes them to the disk; gives errno text prefixed with what failed,
// or nullopt.
std::optional<std::string> WriteAndSync(Descriptor& fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd.Get(), data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorText(errno);
    if (n == 0) return std::string("nothing was written");
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) return "cannot flush it: " + ErrorText(errno);
  if (const int error = fd.Close()) return "cannot close it: " + ErrorText(error);
  return std::nullopt;
}

// Makes the rename itself durable. Best effort: not every file system allows it.
void SyncFolder(const fs::path& folder) {
  const Descriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

// The atomic write; gives the message for a failure, or nullopt.
std::optional<std::string> TryWriteAtomic(const fs::path& file, std::string_view bytes) {
  if (file.empty() || !file.has_filename()) {
    return "Cannot write a file without a name: \"" + file.string() + "\"";
  }
  const std::string failed = "Cannot write " + file.string() + ": ";
  std::error_code ec;
  const fs::path parent = file.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return failed + "cannot create its folder: " + ec.message();
  }
  fs::path tmp;
  int error = 0;
  Descriptor fd(CreateTemporary(file, tmp, error));
  if (fd.Get() < 0) return failed + "cannot create a temporary: " + ErrorText(error);
  if (std::optional<std::string> why = WriteAndSync(fd, bytes)) {
    fs::remove(tmp, ec);
    return failed + *why;
  }
  if (g_failBeforeRename) return failed + "stopped before the rename";  // a simulated crash
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return failed + "cannot replace it: " + ec.message();
  }
  SyncFolder(parent);
  return std::nullopt;
}

// ---- reading

struct RawFile {
  enum class Kind { Missing, Read, Unreadable, NotRegular, TooBig };
  Kind kind = Kind::Missing;
  std::string bytes;        // Read
  std::string error;        // Unreadable: why
  std::uintmax_t size = 0;  // TooBig: the bytes found, at least
};

// Reads a regular file whole, up to `maxBytes`. Opened without blocking, so a FIFO in the file's
// place is seen for what it is instead of waiting for a writer.
RawFile ReadRegular(const fs::path& file, std::size_t maxBytes) {
  RawFile out;
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    const int error = errno;
    struct stat entry {};
    // A link that leads nowhere is there, though it cannot be opened.
    if ((error == ENOENT || error == ENOTDIR) && ::lstat(file.c_str(), &entry) != 0) return out;
    out.kind = RawFile::Kind::Unreadable;
    out.error = ErrorText(error);
    return out;
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) {
    out.kind = RawFile::Kind::Unreadable;
    out.error = ErrorText(errno);
    return out;
  }
  if (!S_ISREG(status.st_mode)) {
    out.kind = RawFile::Kind::NotRegular;
    return out;
  }
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > maxBytes) {
    out.kind = RawFile::Kind::TooBig;
    out.size = size;
    return out;
  }
  out.bytes.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.kind = RawFile::Kind::Unreadable;
      out.error = ErrorText(errno);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      out.kind = RawFile::Kind::TooBig;
      out.size = out.bytes.size() + static_cast<std::size_t>(n);
      out.bytes.clear();
      return out;
    }
    out.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  out.kind = RawFile::Kind::Read;
  return out;
}

// The failed saves of one World.
struct SaveFailures : WorldServiceOf<SaveFailures> {
  explicit SaveFailures(World&) {}
  std::mutex mutex;
  std::vector<std::string> messages;
};

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

namespace Files {

void SetFailBeforeRename(bool fail) {
  g_failBeforeRename = fail;
}

bool WriteAtomic(const fs::path& file, std::string_view bytes) {
  const std::optional<std::string> error = TryWriteAtomic(file, bytes);
  if (error) ReportFailedSave(*error);
  return !error;
}

std::optional<std::string> ReadAll(const fs::path& file) {
  RawFile raw = ReadRegular(file, std::numeric_limits<std::size_t>::max());
  switch (raw.kind) {
    case RawFile::Kind::Read:
      return std::move(raw.bytes);
    case RawFile::Kind::Unreadable:
      Log::Error("Cannot read " + file.string() + ": " + raw.error);
      break;
    case RawFile::Kind::NotRegular:
      Log::Error("Cannot read " + file.string() + ": not a regular file");
      break;
    case RawFile::Kind::TooBig:  // no limit here
    case RawFile::Kind::Missing:
      break;
  }
  return std::nullopt;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

bool Remove(const fs::path& file) {
  std::error_code ec;
  const bool removed = fs::remove(file, ec);
  if (ec) Log::Error("Cannot remove " + file.string() + ": " + ec.message());
  return removed;
}

fs::path SetAsideCorrupt(const fs::path& file) {
  const fs::path aside = WithSuffix(file, ".corrupt");
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("Cannot keep " + file.string() + " aside as " + aside.string() + ": " +
               ec.message());
    return {};
  }
  Log::Warning("Kept unreadable " + file.string() + " aside as " + aside.string());
  return aside;
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;  // no folder yet, so nothing left in it
  const pid_t self = ::getpid();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> owner = TemporaryOwner(file, name);
    if (!owner || *owner == self || !ProcessIsGone(*owner)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) {
      Log::Info("Removed " + it->path().string() + ", left by a write that did not finish");
    }
  }
}

void ReportFailedSave(std::string_view message) {
  Log::Error(message);
  if (SaveFailures* failures = SaveFailures::Current()) {
    std::lock_guard lock(failures->mutex);
    failures->messages.emplace_back(message);
  }
}

std::vector<std::string> FailedSaves() {
  SaveFailures* failures = SaveFailures::Existing();
  if (failures == nullptr) return {};
  std::lock_guard lock(failures->mutex);
  return failures->messages;
}

fs::path ResolveDataFolder(const std::optional<fs::path>& option) {
  fs::path folder;
  if (option && !option->empty()) {
    folder = *option;
  } else if (auto data = Env("QUORVELLE_DATA")) {
    folder = *data;
  } else if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    folder = fs::path(*xdg) / "quorvelle";
  } else if (auto home = Env("HOME")) {
    folder = fs::path(*home) / ".local" / "share" / "quorvelle";
  } else {
    folder = fs::path("quorvelle-data");
    Log::Warning("No HOME set; keeping data in " + folder.string() + " under the working folder");
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (!ec) folder = absolute;
  fs::create_directories(folder, ec);
  if (ec) Log::Error("Cannot create the data folder " + folder.string() + ": " + ec.message());
  return folder;
}

}  // namespace Files

// ---- StoreFile

StoreFile::StoreFile(fs::path file, std::string what, std::size_t maxBytes)
    : m_file(std::move(file)), m_what(std::move(what)), m_maxBytes(maxBytes) {
  Files::RemoveStaleTemporaries(m_file);
}

StoreContents StoreFile::Read() {
  RawFile raw = ReadRegular(m_file, m_maxBytes);
  const std::string named = m_what + " " + m_file.string();
  switch (raw.kind) {
    case RawFile::Kind::Missing:
      return {StoreRead::Missing, {}};
    case RawFile::Kind::Read:
      return {StoreRead::Read, std::move(raw.bytes)};
    case RawFile::Kind::Unreadable:
      return {LeaveAlone(named + " cannot be read (" + raw.error + ")"), {}};
    case RawFile::Kind::NotRegular:
      return {LeaveAlone(named + " is not a regular file"), {}};
    case RawFile::Kind::TooBig:
      return {Reject(std::to_string(raw.size) + " bytes, over the limit of " +
                     std::to_string(m_maxBytes)),
              {}};
  }
  return {};
}

StoreRead StoreFile::Reject(std::string_view reason) {
  const std::string named = m_what + " " + m_file.string();
  Log::Error(named + " is unreadable (" + std::string(reason) + ")");
  if (Files::SetAsideCorrupt(m_file).empty()) return LeaveAlone(named + " was not kept aside");
  return StoreRead::KeptAside;
}

StoreRead StoreFile::LeaveAlone(const std::string& message) {
  m_leftAlone = true;
  Log::Error(message + "; it is left alone and will not be written over");
  return StoreRead::LeftAlone;
}

bool StoreFile::Write(std::string_view bytes) {
  const std::string failed = "Cannot write " + m_file.string() + ": ";
  if (m_leftAlone) return Fail(failed + "it could not be used at the start and is left alone");
  if (bytes.size() > m_maxBytes) {
    return Fail(failed + std::to_string(bytes.size()) + " bytes, over the limit of " +
                std::to_string(m_maxBytes) + "; the file on the disk is kept");
  }
  if (std::optional<std::string> error = TryWriteAtomic(m_file, bytes)) {
    return Fail(std::move(*error));
  }
  m_lastFailure.clear();
  return true;
}

bool StoreFile::Fail(std::string message) {
  if (message == m_lastFailure) return false;
  Files::ReportFailedSave(message);
  m_lastFailure = std::move(message);
  return false;
}
