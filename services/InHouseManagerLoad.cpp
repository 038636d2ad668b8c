// Loading a placement's apps: the descriptor from the network or its cache file, the images
// into their cache files, and the installed check.
#include <nlohmann/json.hpp>

#include <exception>

#include "platform/android/package_manager.h"
#include "platform/android/store_link.h"
#include "platform/http/http_request.h"
#include "platform/persistence/files.h"
#include "services/InHouseManager.h"

// A failed or oversized download returns before Apps, the descriptor or the cache file is touched,
// so an earlier cache file stays usable. The limit is 1 << 20, or 1048576 bytes, and a body of
// exactly that size passes.
Routine InHouseManager::DownloadJsonDescriptor() {
  // The client refuses plain http beyond this machine and bodies past its limit.
  HttpResult response = co_await HttpRequest::Get(DescriptorUrl);
  if (!response.ok()) {
    Print("CrossPromo: WWW error: " + response.error);
    co_return;
  }
  if (response.body.size() > kMaxDescriptorBytes) {
    Print("CrossPromo: WWW error: the descriptor is larger than " +
          std::to_string(kMaxDescriptorBytes) + " bytes");
    co_return;
  }
  Print("CrossPromo: Descriptor downloaded");
  co_await HandleResponse(std::move(response.body));
}

Routine InHouseManager::HandleResponse(std::string responseJson) {
  std::string why;
  std::optional<CrossPromoDescriptor> parsed = ParseResponse(responseJson, &why);
  if (!parsed) {
    Print("CrossPromo: " + why);
    co_return;
  }
  descriptor = std::move(*parsed);
  // Written only after the text has parsed, so a rejected response never replaces the cached
  // descriptor.
  Files::WriteAtomic(Utils::GetSettingsFilePath(ImageType), responseJson);
  if (descriptor.AppsCount == 0) co_return;

  for (int i = 0; i < descriptor.AppsCount; ++i) {
    std::shared_ptr<AppItem> app = descriptor.Items[static_cast<std::size_t>(i)];
    if (!HasPackageId(*app)) continue;
    CoroutineWithData images(*this, [this, i](CoroutineWithData::Sink produce) {
      return downloadImage(i, std::move(produce));
    });
    co_await WaitFor(images);
    // An app without image addresses produces no value at all; value_or(false) turns that into a
    // failure and the app is left out.
    if (!images.result().value_or(false)) {
      Print("CrossPromo: Failded to load image");
      continue;
    }
    if (!isAppInstalled(app->Id)) Apps.push_back(app);
  }
  // Comes after the whole loop, so the first pick draws on every app that loaded. If none did,
  // ShowAd returns at once.
  if (ShowAdOnStart) ShowAd();
}

Routine InHouseManager::downloadImage(int index, CoroutineWithData::Sink produce) {
  if (index < 0 || index >= static_cast<int>(descriptor.Items.size())) co_return;
  // Held here: a reload may replace the descriptor while the images arrive.
  const std::shared_ptr<AppItem> app = descriptor.Items[static_cast<std::size_t>(index)];
  // Images are fetched one after another, and a failure moves on to the next. The position j stays
  // part of the file path: if the second of three fails, the others are still stored under 0 and
  // 2, matching the index ShowAd draws.
  for (std::size_t j = 0; j < app->IconUrl.size(); ++j) {
    HttpResult response = co_await HttpRequest::Get(app->IconUrl[j]);
    if (!response.ok()) {
      Print("CrossPromo: WWW error: " + response.error);
      produce(false);
      continue;
    }
    if (response.body.size() > kMaxImageBytes) {
      Print("CrossPromo: WWW error: the image is larger than " + std::to_string(kMaxImageBytes) +
            " bytes");
      produce(false);
      continue;
    }
    const std::filesystem::path file = Utils::GetImagePath(ImageType, app->Id, static_cast<int>(j));
    // An empty path stops the expression before the write and is reported as a failure.
    produce(!file.empty() && Files::WriteAtomic(file, response.body));
  }
}

// Uses the cached descriptor and goes to the network only when there is no cache file. A file that
// exists but cannot be read or parsed leaves Apps empty.
void InHouseManager::HandleResponseFromOldFile() {
  const std::filesystem::path file = Utils::GetSettingsFilePath(ImageType);
  if (file.empty() || !Files::Exists(file)) {
    StartCoroutine(DownloadJsonDescriptor());
    return;
  }
  const std::optional<std::string> text = Files::ReadAll(file);
  if (!text) return;
  std::string why;
  std::optional<CrossPromoDescriptor> parsed = ParseResponse(*text, &why);
  if (!parsed) {
    Print("CrossPromo: " + why);
    return;
  }
  descriptor = std::move(*parsed);
  // Images are not checked or fetched on this path; ShowAd finds out whether the cached one can be
  // used.
  for (const std::shared_ptr<AppItem>& app : descriptor.Items) {
    if (HasPackageId(*app) && !isAppInstalled(app->Id)) Apps.push_back(app);
  }
  if (descriptor.AppsCount > 0 && ShowAdOnStart) ShowAd();
}

bool InHouseManager::HasPackageId(const AppItem& app) const {
  if (StoreLink::IsPackageName(app.Id)) return true;
  // The id is dumped as JSON so that quotes and control characters appear escaped on a single log
  // line. The replace handler substitutes invalid UTF-8, where the default one would throw.
  Print("CrossPromo: Not a package id: " +
        nlohmann::json(app.Id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return false;
}

bool InHouseManager::isAppInstalled(const std::string& bundleID) {
  Print(" ********LaunchOtherApp " + bundleID);
  try {
    return PackageManager::HasLaunchIntent(bundleID);
  } catch (const std::exception& e) {
    Print(std::string("exception") + e.what());
    // A failed lookup counts as not installed, so the app remains eligible for display.
    return false;
  }
}
