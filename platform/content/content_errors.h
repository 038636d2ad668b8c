#pragma once
// Content load errors: one log line each, naming the file, the object and the key, and a count
// per World that the program and the tests can read.
#include <filesystem>
#include <string>

#include "platform/core/world.h"

class ContentErrors : public WorldServiceOf<ContentErrors> {
 public:
  explicit ContentErrors(World&) {}
  // Logs `line` as an error and counts it.
  void Report(const std::string& line);
  int Count() const { return m_count; }

 private:
  int m_count = 0;
};

// Errors found in the current World's content so far (0 when none was loaded).
int ContentErrorCount();
// Reports to the current World's count (or only logs, with no World live).
void ReportContentError(const std::string& line);

// How log lines name a content file: "content/" + its path inside the content folder.
std::string ContentDisplayPath(const std::filesystem::path& relative);
