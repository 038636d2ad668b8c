// Reads arbitrary bytes as a downloaded cross-promotion descriptor. Whatever is accepted must
// list one item per entry with finite weights, and an id the placement accepts must never name a
// file outside its folder nor carry anything past the store link's query value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/android/store_link.h"
#include "platform/core/log.h"
#include "services/InHouseManager.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const std::optional<CrossPromoDescriptor> d = InHouseManager::ParseResponse(text, &why);
  if (!d) {
    if (why.empty()) ScratchFolder::Broken("a refused descriptor gives no reason");
    return 0;
  }
  if (d->AppsCount != static_cast<int>(d->Items.size()))
    ScratchFolder::Broken("the count differs from the items");
  for (const auto& app : d->Items) {
    if (!app) ScratchFolder::Broken("an item is missing");
    if (app->m_Probability && !std::isfinite(app->m_Probability->m_ChanceWeight))
      ScratchFolder::Broken("a weight is not finite");
    if (!StoreLink::IsPackageName(app->Id)) continue;
    for (char c : app->Id) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '.';
      if (!plain) ScratchFolder::Broken("an accepted id carries a path or query character");
    }
    if (app->Id.find("..") != std::string::npos) ScratchFolder::Broken("an accepted id has '..'");
  }
  return 0;
}
