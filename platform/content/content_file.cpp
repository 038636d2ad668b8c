/*
 * Reads one content file into memory, refusing what is missing, not a regular file or past the
 * size limit. The path is checked by name first, then the opened descriptor is checked again, and
 * the bytes are counted as they arrive. A failed read leaves its reason in `error` and returns no
 * partial text.
 */
#include "platform/content/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotRegular = "not a regular file";

std::string TooLarge() {
  return "file larger than " + std::to_string(kMaxContentFileBytes >> 20) +
         " MiB, the limit for a content file";
}

// Reads errno, so call it straight after the failing system call, before another call can
// overwrite it.
std::string CannotRead() {
  return "file cannot be read (" + std::error_code(errno, std::system_category()).message() + ")";
}

// Closes the descriptor however the read ends.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool CheckContentFile(const ContentPath& path, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path.full, ec);
  // Tested before `ec`, which may also be set for a missing file; the other order could hide the
  // plain "file not found" message.
  if (status.type() == fs::file_type::not_found) {
    error = "file not found";
    return false;
  }
  if (ec) {
    error = "file cannot be read (" + ec.message() + ")";
    return false;
  }
  if (status.type() != fs::file_type::regular) {
    error = kNotRegular;
    return false;
  }
  // On failure file_size returns the largest uintmax_t, which passes the size comparison. `!ec` is
  // evaluated after the call and keeps such a failure from being reported as a file that is too
  // large.
  if (fs::file_size(path.full, ec) > kMaxContentFileBytes && !ec) {
    error = TooLarge();
    return false;
  }
  return true;
}

std::optional<std::string> ReadContentFile(const ContentPath& path, std::string& error) {
  if (!CheckContentFile(path, error)) return std::nullopt;
  // Non-blocking, and checked again once open: the file may have been swapped for a pipe since.
  FileDescriptor file{::open(path.full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    error = CannotRead();
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    error = CannotRead();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = kNotRegular;
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxContentFileBytes) {
    error = TooLarge();
    return std::nullopt;
  }
  std::string text;
  // The size was checked just above, so this reserves at most the limit. It is only a hint: the
  // loop reads until end of file, whatever st_size said.
  text.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, 1 << 16> chunk;
  for (;;) {
    const ssize_t n = ::read(file.fd, chunk.data(), chunk.size());
    // A signal can interrupt the read before any byte arrives; that is retried, not treated as a
    // failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = CannotRead();
      return std::nullopt;
    }
    if (n == 0) return text;
    // A file that grows while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(n) > kMaxContentFileBytes) {
      error = TooLarge();
      return std::nullopt;
    }
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}
