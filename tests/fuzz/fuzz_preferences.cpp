// Reads arbitrary bytes as the preferences file. Whatever the store keeps of it must write out and
// read back to a store that writes the same bytes again.
#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/persistence/files.h"
#include "platform/persistence/preferences.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
// A key of our own, set so the store has something to write whatever it read.
constexpr const char* kMark = "fuzz.mark";

std::optional<std::string> SaveMarked(PreferenceStore& store) {
  // Two writes, so one of them changes the value whatever the file held.
  store.SetInt(kMark, 2);
  store.SetInt(kMark, 1);
  if (!store.Save()) return std::nullopt;
  return Files::ReadAll(*store.File());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder = [] {
    Log::SetEcho(false);
    return ScratchFolder("preferences");
  }();
  const auto file = folder.Write("prefs.json", data, size);
  PreferenceStore store(file);
  const std::optional<std::string> written = SaveMarked(store);
  if (!written) ScratchFolder::Broken("what was read does not write");
  PreferenceStore again(file);
  if (again.GetInt(kMark) != 1) ScratchFolder::Broken("a written value does not read back");
  if (SaveMarked(again) != written) ScratchFolder::Broken("writing again gives other bytes");
  return 0;
}
