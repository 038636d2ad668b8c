#pragma once
// The one guard around every call into game code: whatever escapes is logged with whose code it
// was, and the caller goes on with the rest of its work (the frame, the queue, the other entries).
#include <string_view>
#include <utility>

class Object;

// Whose code a guarded call runs, for the log line: the type of one object and the name of the
// object it sits on. They differ for a state behaviour, whose code runs for its animator.
struct CallSite {
  CallSite(const Object* owner) : code(owner), host(owner) {}
  CallSite(const Object& owner) : CallSite(&owner) {}
  CallSite(const Object& codeOf, const Object& runningFor) : code(&codeOf), host(&runningFor) {}

  const Object* code = nullptr;  // null: no owner (a task posted to the main thread)
  const Object* host = nullptr;
};

// Logs the exception being handled; only for use inside a catch block.
void ReportGuardedException(const CallSite& where, std::string_view what);

// Runs fn; anything it throws is logged as "Exception in WHAT of TYPE on 'NAME': MESSAGE".
// Returns false when fn threw.
template <class F>
bool GuardedCall(const CallSite& where, std::string_view what, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    ReportGuardedException(where, what);
    return false;
  }
}
