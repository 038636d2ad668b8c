#pragma once
// Thread-safe engine log. The program prints it; tests capture it with LogCapture.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // A line past this many bytes is cut there (at a character boundary) and ends with
  // "... (N more bytes)": a value read from a damaged or hostile file must not flood the log.
  static constexpr std::size_t maxLineBytes = 4096;

  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Printing to stdout is on by default; captures still record when it is off.
  static void SetEcho(bool echo);
};

// Engine-style facade used by game code.
struct Debug {
  static void Log(std::string_view text) { ::Log::Info(text); }
  static void LogWarning(std::string_view text) { ::Log::Warning(text); }
  static void LogError(std::string_view text) { ::Log::Error(text); }
};

// Records every line written while it lives (nested captures each see every line).
// Silences the echo to stdout unless `echo` is set.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  // Lines containing `fragment`.
  std::size_t Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
  void Clear();

 private:
  friend class Log;
  void Record(LogLevel level, std::string_view text);
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
  bool m_previousEcho;
};
