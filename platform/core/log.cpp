#include "platform/core/log.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
struct LogState {
  std::mutex mutex;
  bool echo = true;
  std::vector<LogCapture*> captures;
};
LogState& State() {
  static LogState state;
  return state;
}

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `text` itself when it fits; else its head, cut where no UTF-8 character is split, and a marker.
std::string_view Shortened(std::string_view text, std::string& storage) {
  if (text.size() <= Log::maxLineBytes) return text;
  // A UTF-8 character is at most four bytes; text that is not UTF-8 is cut anywhere.
  std::size_t keep = Log::maxLineBytes;
  for (int back = 0; back < 3 && IsUtf8Continuation(text[keep]); ++back) --keep;
  storage.assign(text.substr(0, keep));
  storage += "... (" + std::to_string(text.size() - keep) + " more bytes)";
  return storage;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view fullText) {
  std::string storage;
  const std::string_view text = Shortened(fullText, storage);
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (LogCapture* c : s.captures) c->Record(level, text);
  if (!s.echo) return;
  const char* prefix = level == LogLevel::Error     ? "Error: "
                       : level == LogLevel::Warning ? "Warning: "
                                                    : "";
  std::fprintf(stdout, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

LogCapture::LogCapture(bool echo) {
  // A std::mutex ends without telling the thread sanitizer, so it would take this lock for an
  // earlier one at the same stack address and report lock orders that never were: start afresh.
  pthread_mutex_destroy(m_mutex.native_handle());
  pthread_mutex_init(m_mutex.native_handle(), nullptr);
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  m_previousEcho = s.echo;
  s.echo = echo;
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
  s.echo = m_previousEcho;
}

void LogCapture::Record(LogLevel level, std::string_view text) {
  std::lock_guard lock(m_mutex);
  m_lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> out;
  out.reserve(m_lines.size());
  for (const LogLine& l : m_lines) out.push_back(l.text);
  return out;
}

std::size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(
      std::count_if(m_lines.begin(), m_lines.end(),
                    [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}
