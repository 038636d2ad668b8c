// Reads arbitrary bytes as the simulators' script. Whatever the bytes, it parses or is refused
// with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads_sdk/sim_script.h"
#include "platform/core/log.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  std::string error;
  const auto script =
      SimScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script && error.empty()) ScratchFolder::Broken("a refused script says nothing");
  return 0;
}
