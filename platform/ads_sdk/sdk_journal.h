#pragma once
// The record of every call a game made into an SDK stand-in, for tests and the log of a run.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class SdkJournal {
 public:
  // One call: the operation's name as the SDK spells it and its arguments as text.
  struct Entry {
    std::string call;
    std::string detail;
  };

  void Record(std::string call, std::string detail = {});
  std::vector<Entry> Entries() const;
  // "call detail" (or "call" alone), oldest first.
  std::vector<std::string> Lines() const;
  std::size_t Count(std::string_view call) const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
};
