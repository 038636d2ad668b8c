#include "services/InHouseAppOpen.h"

#include <string_view>

#include "ads/NativeAdsManager.h"
#include "framework/SetUpError.h"
#include "platform/animation/animator.h"
#include "platform/content/resources.h"
#include "platform/device/app_info.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace {
// The game's own icon among the named resources.
constexpr const char* kIconResource = "Icon";
constexpr const char* kStartState = "Start";
}  // namespace

bool InHouseAppOpen::Wired(bool present, std::string_view what, bool& reported) const {
  if (present) return true;
  if (!reported) _Vantle::LogSetUpError("InHouseAppOpen", "OnEnable", what);
  reported = true;
  return false;
}

void InHouseAppOpen::OnEnable() {
  // A missing piece of the cover's wiring costs only that piece: the banners must still go.
  if (Wired(AppName != nullptr, "AppName is not set", m_reportedName))
    AppName->text(AppInfo::productName());
  if (Wired(AppIcon != nullptr, "AppIcon is not set", m_reportedIcon))
    AppIcon->texture = Resources::Load<Texture2D>(kIconResource);
  if (Wired(anim != nullptr, "anim is not set", m_reportedAnim)) anim->Play(kStartState);
  NativeAdsManager* gates = NativeAdsManager::Instance();
  if (Wired(gates != nullptr, "no NativeAdsManager in the loaded scenes", m_reportedGate))
    gates->CanShowBanner = false;
  m_banners.HideAll();
}

void InHouseAppOpen::OnDisable() {
  // Open whatever it was before: the cover is what closed it.
  if (NativeAdsManager* gates = NativeAdsManager::Instance()) gates->CanShowBanner = true;
  m_banners.ShowAgain();
}

void InHouseAppOpen::Describe(TypeInfo<InHouseAppOpen>& t) {
  t.field("AppIcon", &InHouseAppOpen::AppIcon)
      .field("AppName", &InHouseAppOpen::AppName)
      .field("anim", &InHouseAppOpen::anim);
}
REGISTER_TYPE(InHouseAppOpen);
