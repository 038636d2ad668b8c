// Reading the cross-promotion descriptor.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "services/InHouseManager.h"

namespace {

constexpr const char* kAppsKey = "AppsList-Android";

// Strings as they are; numbers and booleans as their JSON text; anything else reads as absent.
std::string AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return {};
}

std::string TextAt(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? std::string() : AsText(*it);
}

// A missing or non-numeric weight reads as 0, and so does one past the range of a float: an
// infinite weight would swallow every other app and make the shares meaningless.
float WeightOf(const nlohmann::json& holder) {
  if (!holder.is_object()) return 0;
  auto it = holder.find("m_ChanceWeight");
  if (it == holder.end() || !it->is_number()) return 0;
  // Read as double first, because converting a value outside the float range to float is
  // undefined. For example, 1e39 exceeds the float maximum of about 3.4e38 and becomes 0. Negative
  // weights within range pass through here and are set to 0 by GetRandomAd.
  const double value = it->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0;
  return static_cast<float>(value);
}

}  // namespace

AppItem InHouseManager::parseItem(const nlohmann::json& node) {
  AppItem item;
  // A node that is not an object still gives an item, with blank fields, so positions in Items
  // match those in the JSON array.
  if (!node.is_object()) {
    Log::Info("Null");
    return item;
  }
  item.AppTitle = TextAt(node, "AppTitle");
  item.AppDescription = TextAt(node, "AppDescription");
  if (auto urls = node.find("IconUrl"); urls != node.end() && urls->is_array()) {
    // An entry that is not text is kept as an empty string, or the images after it would shift: in
    // ["a", null, "b"], "b" keeps index 2.
    for (const nlohmann::json& url : *urls) item.IconUrl.push_back(AsText(url));
  }
  item.Id = TextAt(node, "Id");
  auto weight = node.find("m_Probability");
  // Without a weight holder the optional stays empty and GetRandomAd passes over the app. A holder
  // that is not an object, such as a plain 3, does create a weight, but its value is 0.
  if (weight == node.end() || weight->is_null()) {
    Log::Info("Null");
  } else {
    item.m_Probability = AdWeight{};
    item.m_Probability->m_ChanceWeight = WeightOf(*weight);
  }
  return item;
}

std::optional<CrossPromoDescriptor> InHouseManager::ParseResponse(std::string_view json,
                                                                  std::string* why) {
  const auto reject = [why](std::string reason) -> std::optional<CrossPromoDescriptor> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Also covers text read from the cache file, which has not been through the download's size
  // check.
  if (json.size() > kMaxDescriptorBytes) return reject("the descriptor is too large");
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) return reject("the descriptor is not JSON");
  if (!root.is_object()) return reject("the descriptor is not a JSON object");

  CrossPromoDescriptor descriptor;
  auto apps = root.find(kAppsKey);
  // A missing or null list is a valid descriptor without apps, not an error, and leaves why
  // untouched.
  if (apps == root.end() || apps->is_null()) return descriptor;
  if (!apps->is_array()) return reject(std::string("\"") + kAppsKey + "\" is not an array");
  // Count and items come from the same array, so looping to AppsCount stays within Items; the size
  // limit above keeps the count well inside an int.
  descriptor.AppsCount = static_cast<int>(apps->size());
  for (const nlohmann::json& node : *apps)
    descriptor.Items.push_back(std::make_shared<AppItem>(parseItem(node)));
  return descriptor;
}
