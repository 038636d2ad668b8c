// Reads arbitrary bytes as the save package. Whatever the store keeps of it must write out and
// read back to a store that writes the same bytes again.
#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/persistence/files.h"
#include "platform/persistence/save_package.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
// A key of our own: every save writes the whole package.
constexpr const char* kMark = "fuzz.mark";

std::optional<std::string> SaveMarked(SavePackageStore& store) {
  if (!store.SaveInt(kMark, 1)) return std::nullopt;
  return Files::ReadAll(*store.File());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder = [] {
    Log::SetEcho(false);
    return ScratchFolder("save-package");
  }();
  const auto file = folder.Write("save.json", data, size);
  SavePackageStore store(file);
  const std::optional<std::string> written = SaveMarked(store);
  if (!written) ScratchFolder::Broken("what was read does not write");
  SavePackageStore again(file);
  if (again.LoadInt(kMark) != 1) ScratchFolder::Broken("a written value does not read back");
  if (SaveMarked(again) != written) ScratchFolder::Broken("writing again gives other bytes");
  return 0;
}
