// The weighted pick of the app to show.
#include "platform/math/random.h"
#include "services/InHouseManager.h"

std::shared_ptr<AppItem> InHouseManager::GetRandomAd() {
  if (Apps.empty()) return nullptr;
  // Each app owns the open interval of its weight on the running total; an app without a weight
  // holder counts as weight 0 and is never picked.
  float total = 0;
  for (const std::shared_ptr<AppItem>& app : Apps) {
    if (!app->m_Probability) continue;
    AdWeight& weight = *app->m_Probability;
    if (weight.m_ChanceWeight < 0) {
      Print("You can't have negative weight on an item. Reseting item's weight to 0.");
      weight.m_ChanceWeight = 0;
      continue;
    }
    weight.m_ChanceRangeFrom = total;
    total += weight.m_ChanceWeight;
    weight.m_ChanceRangeTo = total;
  }
  for (const std::shared_ptr<AppItem>& app : Apps) {
    if (!app->m_Probability) continue;
    AdWeight& weight = *app->m_Probability;
    weight.m_ChancePercent = total > 0 ? weight.m_ChanceWeight / total * 100 : 0;
  }

  const float draw = Random::Range(0.f, total);
  for (const std::shared_ptr<AppItem>& app : Apps) {
    const AdWeight* weight = app->m_Probability ? &*app->m_Probability : nullptr;
    if (weight && weight->m_ChanceRangeFrom < draw && draw < weight->m_ChanceRangeTo) return app;
  }
  Print("Item couldn't be picked... Be sure that you have at least one Promo Game");
  return Apps.front();
}
