// Reads arbitrary bytes as the autoplay script. Whatever the bytes, it loads or is refused with
// a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/autoplay.h"
#include "platform/core/log.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder = [] {
    Log::SetEcho(false);
    return ScratchFolder("autoplay");
  }();
  const auto file = folder.Write("autoplay.json", data, size);
  std::string error;
  const auto script = Autoplay::Load(file, error);
  if (!script && error.empty()) ScratchFolder::Broken("a refused script says nothing");
  return 0;
}
