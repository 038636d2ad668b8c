#pragma once
// A folder of the fuzzing process's own for the files its inputs are written to.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  // In memory where the machine has it, so the stores' flushes to disk cost nothing. One per
  // process, since parallel fuzzing runs several.
  explicit ScratchFolder(const std::string& name) {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    m_path = base / ("qv-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_path, ec);
    std::filesystem::create_directories(m_path, ec);
    if (ec) Broken("cannot make the scratch folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

  // Writes the input as `relative` inside the folder and returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::uint8_t* data,
                              std::size_t size) const {
    const std::filesystem::path file = m_path / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) Broken("cannot write the input");
    return file;
  }

  [[noreturn]] static void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
  }

 private:
  std::filesystem::path m_path;
};
