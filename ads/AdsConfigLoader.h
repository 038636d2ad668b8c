#pragma once
// Fills the ad-id assets from the per-platform text assets when it starts, then replaces the
// Android ids with the records of an ad-id JSON downloaded from the asset's JsonLink.
//
// Text asset: one assignment a line, "FieldName X:X value"; other lines are skipped.
// JSON: {"Android": [{"BannerID": "...", ..., "DisableAdsVersion": "1.2"}, ...]}
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdIdsData.h"
#include "ads/AdsConfigAndroid.h"
#include "ads/AdsConfigIOS.h"
#include "platform/content/text_asset.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class AdsConfigLoader : public Behaviour {
 public:
  using AdIdsData = ::AdIdsData;

  Ref<AdsConfigIOS> adsConfigIOS;
  Ref<AdsConfigAndroid> adsConfigAndroid;
  Ref<TextAsset> iOSIdsTextFile;
  Ref<TextAsset> androidIdsTextFile;
  static constexpr const char* KEY_IOS = "iOS";
  static constexpr const char* KEY_ANDROID = "Android";
  std::string AdIdsJson;

  static AdsConfigLoader* Instance();

  void Awake() override;
  void Start() override;

  void LoadIds();
  void LoadIdsFromTextFile(TextAsset* textFile, ScriptableObject* config);
  void SetField(ScriptableObject* config, const std::string& fieldName, const std::string& value);
  Routine DownloadAdIdsFile();
  static AdIdsData parseIDs(const nlohmann::json& record);
  void AssignIds(const AdIdsData& data);

  // A decimal 32-bit integer, white space around it and one leading sign allowed.
  static std::optional<int> ParseInt32(std::string_view text);
  // Applies a downloaded body: every record of its "Android" array in order. False, with `why`
  // set, when the body is not JSON or has no such array; nothing is applied then.
  bool ApplyAdIdsJson(std::string_view body, std::string& why);

  static void Describe(TypeInfo<AdsConfigLoader>& t);

 private:
  static Ref<AdsConfigLoader> _Instance;
};
