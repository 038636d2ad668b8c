/*
 * Sends each content error to the error log and adds it to the count of the current World's
 * ContentErrors; without that service the line is logged but not counted.
 */
#include "platform/content/content_errors.h"

#include "platform/core/log.h"

void ContentErrors::Report(const std::string& line) {
  ++m_count;
  Log::Error(line);
}

int ContentErrorCount() {
  ContentErrors* errors = ContentErrors::Existing();
  return errors ? errors->Count() : 0;
}

void ReportContentError(const std::string& line) {
  ContentErrors* errors = ContentErrors::Current();
  if (!errors) {
    Log::Error(line);
    return;
  }
  errors->Report(line);
}

std::string ContentDisplayPath(const std::filesystem::path& relative) {
  return "content/" + relative.generic_string();
}
