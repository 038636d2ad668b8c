#pragma once
// The app-services crash-report stand-in: lines kept for the next crash report.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class SdkJournal;

class CrashLog {
 public:
  explicit CrashLog(SdkJournal& journal) : m_journal(journal) {}
  void Log(std::string_view text);
  std::vector<std::string> Lines() const;

 private:
  SdkJournal& m_journal;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};
