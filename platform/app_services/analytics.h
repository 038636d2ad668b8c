#pragma once
// The app-services analytics stand-in: events by name, with or without named text or double
// parameters, kept in memory and appended to analytics.jsonl in the data folder.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class SdkJournal;

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

// Each event is one line of JSON, {"event": NAME} or {"event": NAME, "params": {...}} with the
// parameters in the order given, written whole with one append under a lock, so lines from
// several threads never interleave. A file that cannot be written is logged once; the events
// are still kept in memory.
class Analytics {
 public:
  Analytics(SdkJournal& journal, std::filesystem::path file);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

  std::vector<AnalyticsEvent> Events() const;
  std::vector<std::string> EventNames() const;
  const std::filesystem::path& File() const { return m_file; }

  // The JSON line of an event, without its line end.
  static std::string Line(const AnalyticsEvent& event);

 private:
  void Append(const std::string& line);

  SdkJournal& m_journal;
  std::filesystem::path m_file;
  mutable std::mutex m_mutex;
  std::vector<AnalyticsEvent> m_events;
  int m_fd = -1;
  bool m_failed = false;
};
