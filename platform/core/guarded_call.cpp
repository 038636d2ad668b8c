#include "platform/core/guarded_call.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"

void ReportGuardedException(const CallSite& where, std::string_view what) {
  std::string message;
  try {
    throw;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown exception";
  }
  std::string line = "Exception in " + std::string(what);
  // Objects are freed only at the end of the frame, so one the call destroyed is still readable.
  if (where.code && where.host)
    line += " of " + TypeNameOf(*where.code) + " on '" + where.host->DisplayName() + "'";
  Log::Error(line + ": " + message);
}
