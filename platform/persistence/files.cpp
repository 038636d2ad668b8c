#include "platform/persistence/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_failBeforeRename{false};

std::string ErrnoText() {
  return std::error_code(errno, std::system_category()).message();
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// Writes all of `bytes` to a fresh `tmp` and flushes it to the disk; logs and returns false on
// any failure.
bool WriteAndSync(const fs::path& target, const fs::path& tmp, std::string_view bytes) {
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + target.string() + ": " + ErrnoText());
    return false;
  }
  bool ok = true;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log::Error("Cannot write " + target.string() + ": " + ErrnoText());
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) {
    Log::Error("Cannot flush " + target.string() + ": " + ErrnoText());
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    Log::Error("Cannot close " + target.string() + ": " + ErrnoText());
    ok = false;
  }
  return ok;
}

// Makes the rename itself durable. Best effort: not every file system allows it.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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
  if (file.empty() || !file.has_filename()) {
    Log::Error("Cannot write a file without a name: \"" + file.string() + "\"");
    return false;
  }
  std::error_code ec;
  const fs::path parent = file.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log::Error("Cannot write " + file.string() + ": cannot create its folder: " + ec.message());
      return false;
    }
  }
  const fs::path tmp = WithSuffix(file, ".tmp");
  if (!WriteAndSync(file, tmp, bytes)) {
    fs::remove(tmp, ec);
    return false;
  }
  if (g_failBeforeRename) return false;  // the simulated crash leaves the temporary behind
  fs::rename(tmp, file, ec);
  if (ec) {
    Log::Error("Cannot write " + file.string() + ": cannot replace it: " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  SyncFolder(parent);
  return true;
}

std::optional<std::string> ReadAll(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec || !fs::is_regular_file(status)) {
    Log::Error("Cannot read " + file.string() + ": not a readable file");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read " + file.string() + ": " + ErrnoText());
    return std::nullopt;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    Log::Error("Cannot read " + file.string());
    return std::nullopt;
  }
  return bytes;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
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
