#pragma once
// One cross-promotion placement: loads the promoted apps, shows one picked by weight in its promo
// window and re-picks on real time until hidden.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "services/AppItem.h"
#include "services/CoroutineWithData.h"
#include "services/CrossPromoDescriptor.h"
#include "services/InHouse.h"
#include "services/InHouseImageType.h"
#include "services/Utils.h"

class Button;
class GameObject;
class Image;
class Text;

class InHouseManager : public Behaviour {
 public:
  // A descriptor past this size is refused; promoted-app lists are a few kilobytes.
  static constexpr std::size_t kMaxDescriptorBytes = std::size_t{1} << 20;
  // A promotion image past this size is refused before it reaches the cache.
  static constexpr std::size_t kMaxImageBytes = std::size_t{4} << 20;

  bool ShowAdOnStart = false;
  // Rotation period, seconds of real time.
  float RefreshTime = 5;
  std::string DescriptorUrl;
  Ref<GameObject> PromoWindow;
  Ref<Button> PlayBtn;
  Ref<Button> OkBtn;
  Ref<Image> PromoImage;
  Ref<Text> AppName;
  Ref<Text> AppDescription;
  // Apps eligible for display; cleared at every enable and refilled by loading.
  std::vector<std::shared_ptr<AppItem>> Apps;
  InHouse inHouse = InHouse::Banner;
  InHouseImageType ImageType = InHouseImageType::Icon;
  bool UseOldFile = false;
  bool Debugging = false;

  // The running rotation timer; empty when none runs.
  ::Coroutine Coroutine;
  // The descriptor parsed last; its items are the objects listed in Apps.
  CrossPromoDescriptor descriptor;

  void OnEnable() override;

  // Virtual so tests of the ads layer can script a placement.
  virtual void ShowAd();
  virtual void HideInhouseAd();
  // The weighted pick; null when Apps is empty.
  std::shared_ptr<AppItem> GetRandomAd();

  // Nothing, with `why` set, for text the JSON reader rejects or whose app list is not an array.
  static std::optional<CrossPromoDescriptor> ParseResponse(std::string_view json,
                                                           std::string* why = nullptr);
  static AppItem parseItem(const nlohmann::json& node);

  bool isAppInstalled(const std::string& bundleID);
  // Opens the store page of `id`; then, except on the full-screen kind, shows a fresh pick.
  std::function<void()> getBtnAction(const std::string& id);
  // Writes to the log only while Debugging is set.
  void Print(std::string_view str) const;

  Routine DownloadJsonDescriptor();
  Routine HandleResponse(std::string responseJson);
  void HandleResponseFromOldFile();
  // Produces true for each image written to the cache, false for each that failed.
  Routine downloadImage(int index, CoroutineWithData::Sink produce);
  Routine RefreshAd();

  static void Describe(TypeInfo<InHouseManager>& t);

 private:
  // A downloaded id names cache files and store links: only package names may do that.
  bool HasPackageId(const AppItem& app) const;
  bool CrossPromoRemoved() const;

  // The sprite of the shown app; the window's image only refers to it.
  PictureSprite m_shownSprite;
  mutable bool m_reportedNoAdsManager = false;
};
