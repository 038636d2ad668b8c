/*
 * Fills a list of promoted apps on enable and rotates through them in a window. ShowAd draws an
 * app, wires the buttons to its store page, sets image and texts, opens the window and starts a
 * timer, which calls ShowAd again. A button click can also lead back to ShowAd. The Coroutine
 * field tracks the timer, and a new one replaces the old, so that clicks do not pile up timers.
 */
#include "services/InHouseManager.h"

#include <cctype>

#include "ads/AdsManager.h"
#include "framework/SetUpError.h"
#include "platform/android/store_link.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "platform/math/random.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

std::string UpperCase(std::string text) {
  // The cast matters because toupper is undefined for negative char values. Work goes byte by
  // byte, so in the "C" locale only ASCII letters change and multi-byte UTF-8 characters stay
  // intact.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void Rewire(const Ref<Button>& button, const std::function<void()>& action) {
  if (!button) return;
  // Without this, every ShowAd would add a listener and one click would also open the pages of
  // apps shown earlier.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(action);
}

}  // namespace

void InHouseManager::OnEnable() {
  if (PromoWindow) PromoWindow->SetActive(false);
  // Both loaders append to Apps, so entries left from an earlier enable would be listed twice and
  // distort the pick.
  Apps.clear();
  if (UseOldFile)
    HandleResponseFromOldFile();
  else
    StartCoroutine(DownloadJsonDescriptor());
}

bool InHouseManager::CrossPromoRemoved() const {
  // Placements show only beside an ad manager; the removal flag is the one it keeps.
  if (!AdsManager::Instance()) {
    if (!m_reportedNoAdsManager)
      _Vantle::LogSetUpError("InHouseManager", "ShowAd", "no AdsManager in the loaded scenes");
    m_reportedNoAdsManager = true;
    return true;
  }
  return PlayerPrefs::GetInt("RemoveCP") != 0;
}

void InHouseManager::ShowAd() {
  if (Apps.empty() || CrossPromoRemoved()) return;
  // Apps is not empty here, so the pick is not null and can be used unchecked.
  std::shared_ptr<AppItem> app = GetRandomAd();
  if (PromoWindow) PromoWindow->SetActive(false);
  const std::function<void()> action = getBtnAction(app->Id);
  Rewire(PlayBtn, action);
  Rewire(OkBtn, action);

  const int image = Random::Range(0, static_cast<int>(app->IconUrl.size()));
  PictureSprite sprite = Utils::GetPromoSprite(ImageType, app->Id, image);
  if (!sprite) {
    // An image that never arrived or no longer decodes: nothing to show until the next load.
    Print("CrossPromo: No image for " + app->Id);
    if (Coroutine) StopCoroutine(Coroutine);
    Coroutine = {};
    return;
  }
  // The window's image moves to the new sprite before m_shownSprite lets go of the old one; in the
  // reverse order it would briefly refer to a released sprite.
  if (PromoImage) PromoImage->sprite = sprite.sprite.get();
  m_shownSprite = std::move(sprite);

  if (PromoWindow) PromoWindow->SetActive(true);
  if (AppName) AppName->text(UpperCase(app->AppTitle));
  if (AppDescription) AppDescription->text(UpperCase(app->AppDescription));
  if (Coroutine) StopCoroutine(Coroutine);
  Coroutine = StartCoroutine(RefreshAd());
}

Routine InHouseManager::RefreshAd() {
  co_await RealSeconds(RefreshTime);
  // One timer fires once; the repetition comes from ShowAd starting the next. With a RefreshTime
  // of 5, picks follow at about 5, 10 and 15 seconds.
  ShowAd();
}

void InHouseManager::HideInhouseAd() {
  if (Coroutine) StopCoroutine(Coroutine);
  Coroutine = {};
  if (PromoWindow) PromoWindow->SetActive(false);
}

std::function<void()> InHouseManager::getBtnAction(const std::string& id) {
  // The id is copied and the placement is held by Ref, so a click after the placement is gone
  // still opens the link and merely skips the new pick.
  return [self = Ref<InHouseManager>(this), id] {
    if (std::optional<std::string> link = StoreLink::AppDetails(id)) AppInfo::OpenURL(*link);
    InHouseManager* placement = self.get();
    if (placement && placement->inHouse != InHouse::InhouseAd) placement->ShowAd();
  };
}

void InHouseManager::Print(std::string_view str) const {
  if (Debugging) Log::Info(str);
}

void InHouseManager::Describe(TypeInfo<InHouseManager>& t) {
  t.field("ShowAdOnStart", &InHouseManager::ShowAdOnStart)
      .field("RefreshTime", &InHouseManager::RefreshTime)
      .field("DescriptorUrl", &InHouseManager::DescriptorUrl)
      .field("PromoWindow", &InHouseManager::PromoWindow)
      .field("PlayBtn", &InHouseManager::PlayBtn)
      .field("OkBtn", &InHouseManager::OkBtn)
      .field("PromoImage", &InHouseManager::PromoImage)
      .field("AppName", &InHouseManager::AppName)
      .field("AppDescription", &InHouseManager::AppDescription)
      .field("inHouse", &InHouseManager::inHouse)
      .field("ImageType", &InHouseManager::ImageType)
      .field("UseOldFile", &InHouseManager::UseOldFile)
      .field("Debugging", &InHouseManager::Debugging)
      .method<void()>("ShowAd", &InHouseManager::ShowAd)
      .method<void()>("HideInhouseAd", &InHouseManager::HideInhouseAd);
}

REGISTER_TYPE(InHouseManager);
