#include "platform/content/content_errors.h"

#include "platform/core/log.h"

void ContentErrors::Report(const std::string& line) {
  ++m_count;
  Log::Error(line);
}

int ContentErrorCount() {
  World* world = World::CurrentOrNull();
  if (!world) return 0;
  auto* errors = world->FindService<ContentErrors>();
  return errors ? errors->Count() : 0;
}

void ReportContentError(const std::string& line) {
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error(line);
    return;
  }
  world->Service<ContentErrors>().Report(line);
}

std::string ContentDisplayPath(const std::filesystem::path& relative) {
  return "content/" + relative.generic_string();
}
