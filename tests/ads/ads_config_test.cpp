/*
 * Checks how ad ids reach the config objects from three sources: text assets, a JSON body handed
 * over directly and a body fetched from a loopback server. The managers on the fixture's object
 * count calls in place of doing the work, which shows how far each record got. Some tests call the
 * loader's methods without running a frame; others tick the World so that the loader starts by
 * itself. Outcomes are read from the config fields, the counters and the logged errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsConfigLoader.h"
#include "ads/AdsManager.h"
#include "ads/MaxAdsManager.h"
#include "platform/core.h"
#include "platform/device/app_info.h"
#include "support/loopback_server.h"

namespace {

// Counts the LoadAd calls, the last step of applying a record, without loading anything.
class CountingAdsManager : public AdsManager {
 public:
  int loads = 0;
  void LoadAd() override { ++loads; }
};

// Counts how often the adapter is told to fetch its ids, once for each record that gets that far.
class CountingMaxAdsManager : public MaxAdsManager {
 public:
  int copies = 0;
  void GetIds() override { ++copies; }
};

// Members are built in the order written here: the World must exist before the object, and the
// object before the components added to it.
struct AdsConfig : ::testing::Test {
  World world;
  LogCapture log;
  std::unique_ptr<AdsConfigAndroid> android = std::make_unique<AdsConfigAndroid>();
  std::unique_ptr<AdsConfigIOS> ios = std::make_unique<AdsConfigIOS>();
  std::unique_ptr<TextAsset> androidText = std::make_unique<TextAsset>();
  std::unique_ptr<TextAsset> iosText = std::make_unique<TextAsset>();
  GameObject* object = GameObject::Create("Ads");
  CountingAdsManager* ads = object->AddComponent<CountingAdsManager>();
  CountingMaxAdsManager* max = object->AddComponent<CountingMaxAdsManager>();
  AdsConfigLoader* loader = nullptr;

  AdsConfig() {
    // The running version that the DisableAdsVersion values in the tests are compared with.
    AppInfo::version("1.4.0");
    log.Clear();  // the ad manager's own start ("Remote => Fetching data...") is not checked here
  }

  // The loader with its assets, started at the next frame.
  AdsConfigLoader& AddLoader() {
    loader = object->AddComponent<AdsConfigLoader>();
    loader->adsConfigAndroid = android.get();
    loader->adsConfigIOS = ios.get();
    loader->androidIdsTextFile = androidText.get();
    loader->iOSIdsTextFile = iosText.get();
    return *loader;
  }
  // Keeps the error lines alone, so tests can compare the full list without other log lines
  // getting in the way.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
  }
};

TEST_F(AdsConfig, NewAssetsStartFromTheShippedValues) {
  EXPECT_EQ(android->BannerID, "default");
  EXPECT_EQ(android->BundleCode, 1);
  EXPECT_EQ(android->JsonLink, "");
  EXPECT_EQ(android->KeystorePassword, "");
  EXPECT_EQ(ios->BundleCode, "0");
  EXPECT_EQ(ios->JsonLink, "");
  // The field counts are pinned, so a field added to or dropped from either config has to be
  // matched here.
  EXPECT_EQ(AdsConfigAndroid::Fields().size(), 25u);
  EXPECT_EQ(AdsConfigIOS::Fields().size(), 22u);
  // The first eighteen record keys are the first eighteen Android fields, in order.
  for (std::size_t i = 0; i < 18; ++i)
    EXPECT_STREQ(AdIdsData::keys[i].first, AdsConfigAndroid::Fields()[i].name);
}

TEST_F(AdsConfig, TextAssetLinesSetFieldsByExactName) {
  struct Case {
    const char* text;
    const char* field;  // BannerID or BundleCode
    std::string expected;
    std::string error;  // the one error line, if any
  };
  // A line counts only when the separator splits it into two parts: "a X:X b" makes three and is
  // skipped without an error, while "BannerID X:X" sets an empty value. A number that does not
  // parse leaves the shipped 1 in place. 2147483648 is one more than a 32-bit int can hold, and
  // -2147483648 just fits.
  const Case cases[] = {
      {"BannerID X:X  ca-app-pub-1/2 ", "BannerID", "ca-app-pub-1/2", ""},
      {"BannerIDX:Xtight", "BannerID", "tight", ""},
      {"  BannerID X:X crlf\r\nLowBanner X:X other\r\n", "BannerID", "crlf", ""},
      {"BannerID X:X a X:X b", "BannerID", "default", ""},
      {"bannerid X:X lower", "BannerID", "default", "Field bannerid not found in AdsConfig"},
      {"BannerID X:X", "BannerID", "", ""},
      {"BannerID = no separator\n\n", "BannerID", "default", ""},
      {"BannerID X:X first\nBannerID X:X second", "BannerID", "second", ""},
      {"BundleCode X:X  -5 ", "BundleCode", "-5", ""},
      {"BundleCode X:X +42", "BundleCode", "42", ""},
      {"BundleCode X:X abc", "BundleCode", "1",
       "Failed to parse 'abc' as an integer for field BundleCode"},
      {"BundleCode X:X 2147483648", "BundleCode", "1",
       "Failed to parse '2147483648' as an integer for field BundleCode"},
      {"BundleCode X:X -2147483648", "BundleCode", "-2147483648", ""},
      {"BundleCode X:X 7 8", "BundleCode", "1",
       "Failed to parse '7 8' as an integer for field BundleCode"},
  };
  AddLoader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh config and an empty log for each row, so that "default" or 1 proves the line changed
    // nothing.
    android = std::make_unique<AdsConfigAndroid>();
    log.Clear();
    TextAsset text;
    text.text = c.text;
    loader->LoadIdsFromTextFile(&text, android.get());
    const std::string got = std::string(c.field) == "BundleCode"
                                ? std::to_string(android->BundleCode)
                                : android->BannerID;
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Errors(),
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

// The same field name has two types: Android parses " -5 " to the integer -5, while iOS stores
// "abc" as it is.
TEST_F(AdsConfig, SetFieldTrimsIntegersAndIOSKeepsItsBundleCodeAsText) {
  AddLoader();
  loader->SetField(android.get(), "BundleCode", " -5 ");
  EXPECT_EQ(android->BundleCode, -5);
  loader->SetField(ios.get(), "BundleCode", "abc");
  EXPECT_EQ(ios->BundleCode, "abc");
  loader->SetField(ios.get(), "LowAppOpenID", "x");  // Android only
  EXPECT_EQ(Errors(), std::vector<std::string>{"Field LowAppOpenID not found in AdsConfig"});
}

// Lets the loader start with one text asset missing, then supplies it and calls LoadIds by hand.
TEST_F(AdsConfig, StartAppliesBothTextAssetsAndWithoutALinkSendsNothing) {
  iosText->text = "APPID X:X 123\nBannerID X:X ios-banner";
  androidText->text = "BannerID X:X android-banner\nPackageName X:X com.vantle.quorvelle";
  AddLoader();
  loader->iOSIdsTextFile = nullptr;  // a missing text asset is skipped
  world.RunFrames(3);
  EXPECT_EQ(ios->APPID, "default");
  EXPECT_EQ(android->BannerID, "android-banner");
  EXPECT_EQ(android->PackageName, "com.vantle.quorvelle");
  EXPECT_EQ(loader->AdIdsJson, "");
  EXPECT_EQ(ads->loads, 0);
  // The log must be wholly empty: neither the missing asset nor the absent link is treated as an
  // error.
  EXPECT_TRUE(log.Texts().empty());

  loader->iOSIdsTextFile = iosText.get();
  loader->LoadIds();
  EXPECT_EQ(ios->APPID, "123");
  EXPECT_EQ(ios->BannerID, "ios-banner");
  EXPECT_EQ(AdsConfigLoader::Instance(), loader);
}

// The second record replaces the first and is not merged with it: a key it lacks is emptied, even
// when the first record had set it.
TEST_F(AdsConfig, JsonRecordsApplyInOrderAndTheLastOneStays) {
  AddLoader();
  android->PackageName = "com.vantle.quorvelle";
  // The iOS array is there to show that its BannerID does not reach the Android config.
  const nlohmann::json body = {
      {"iOS", {{{"BannerID", "ignored"}}}},
      {"Android",
       {{{"BannerID", "first"}, {"LevelPlayKey", "key-1"}, {"DisableAdsVersion", "1.4.0"}},
        {{"BannerID", "second"},
         {"InterstitialID", nullptr},
         {"RewardedID", 5},
         {"AppOpenID", 1.5},
         {"NativeBanner", true},
         {"LowBanner", {{"nested", 1}}},
         {"DisableAdsVersion", "1.3.0"}}}}};
  std::string why;
  ASSERT_TRUE(loader->ApplyAdIdsJson(body.dump(), why)) << why;
  EXPECT_EQ(android->BannerID, "second");
  EXPECT_EQ(android->LevelPlayKey, "");  // absent in the last record
  // The second record's values are not all strings. Null and a nested object give empty text,
  // while numbers and true give their JSON spelling.
  EXPECT_EQ(android->InterstitialID, "");
  EXPECT_EQ(android->RewardedID, "5");
  EXPECT_EQ(android->AppOpenID, "1.5");
  EXPECT_EQ(android->NativeBanner, "true");
  EXPECT_EQ(android->LowBanner, "");
  EXPECT_EQ(android->PackageName, "com.vantle.quorvelle");  // not a record key
  // Both records are taken through to the end, so each counter stands at 2 and not at 1.
  EXPECT_EQ(ads->loads, 2);
  EXPECT_EQ(max->copies, 2);
  // The first record names the running version 1.4.0 and the second names 1.3.0, so the second
  // turns the switch off again.
  EXPECT_FALSE(ads->Disable);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AdsConfig, DisableFollowsTheLastRecordAndMatchesTheVersionExactly) {
  AddLoader();
  struct Case {
    const char* version;
    bool disabled;
  };
  // One loader takes all five cases in turn, so the flag must go on, off, off, off and on again.
  // "1.4" shows that a prefix is no match, and "1.4.0 " that the blank is not trimmed.
  for (const Case& c : {Case{"1.4.0", true}, Case{"1.4", false}, Case{"1.4.0 ", false},
                        Case{"", false}, Case{"1.4.0", true}}) {
    SCOPED_TRACE(c.version);
    std::string why;
    const nlohmann::json body = {{"Android", {{{"DisableAdsVersion", c.version}}}}};
    ASSERT_TRUE(loader->ApplyAdIdsJson(body.dump(), why));
    EXPECT_EQ(ads->Disable, c.disabled);
  }
}

// Separates two outcomes. A body with no "Android" array is refused with a reason; an array that
// is empty or holds no objects is accepted and changes nothing.
TEST_F(AdsConfig, BodiesWithoutAnAndroidArrayApplyNothing) {
  AddLoader();
  for (const char* body : {"{not json", "", "[]", R"({"iOS": []})", R"({"Android": {}})",
                           R"({"Android": null})", R"({"android": [{"BannerID": "x"}]})"}) {
    SCOPED_TRACE(body);
    std::string why;
    EXPECT_FALSE(loader->ApplyAdIdsJson(body, why));
    EXPECT_FALSE(why.empty());
  }
  std::string why;
  // The result is true although nothing is applied, so a true result does not mean that any id
  // changed.
  EXPECT_TRUE(loader->ApplyAdIdsJson(R"({"Android": []})", why));
  EXPECT_TRUE(loader->ApplyAdIdsJson(R"({"Android": [3, "x", null]})", why));
  EXPECT_EQ(android->BannerID, "default");
  EXPECT_EQ(ads->loads, 0);
}

// Shows the order within a record: the ids are written first, then the adapter is looked up, then
// the ads are loaded. With the adapter gone, BannerID is "x" but the load count stays 0, and the
// call still returns true.
TEST_F(AdsConfig, AnAbsentAdapterEndsTheRecordAfterTheIds) {
  AddLoader();
  Destroy(max);
  std::string why;
  ASSERT_TRUE(loader->ApplyAdIdsJson(R"({"Android": [{"BannerID": "x"}]})", why));
  EXPECT_EQ(android->BannerID, "x");
  EXPECT_EQ(ads->loads, 0);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"Ad ids applied with no MaxAdsManager in the scene"});
}

// As a member of the derived fixture, the server is built after the World and destroyed before it.
struct AdsConfigDownload : AdsConfig {
  LoopbackServer server;
};

// Follows the whole route: the text asset sets a banner id and the link, the loader fetches the
// link, and the records then overwrite the banner id.
TEST_F(AdsConfigDownload, TheDownloadedRecordsReplaceTheTextAssetIds) {
  server.Serve("/ids.json", {200, R"({"Android": [{"BannerID": "a"}, {"BannerID": "b"}]})"});
  androidText->text = "BannerID X:X from-text\nJsonLink X:X " + server.Url("/ids.json");
  AddLoader();
  // The reply arrives at no fixed frame, so the World is ticked until both records have been
  // loaded.
  ASSERT_TRUE(TickUntil(world, [&] { return ads->loads == 2; }));
  EXPECT_EQ(loader->AdIdsJson, server.Url("/ids.json"));
  EXPECT_EQ(android->BannerID, "b");
  // Two records come from one reply, so a second request would mean the file was fetched again.
  EXPECT_EQ(server.Requests("/ids.json"), 1);
  EXPECT_TRUE(Errors().empty());
}

// Tells a failed request from a reply that arrived but cannot be used, because the two leave the
// ids in different states.
TEST_F(AdsConfigDownload, FailuresKeepTheTextAssetIds) {
  struct Case {
    const char* path;
    std::string error;
  };
  server.Serve("/bad.json", {200, "<html>"});
  server.Serve("/no-array.json", {200, R"({"iOS": []})"});
  for (const Case& c : {Case{"/missing.json", "Error downloading JSON file: HTTP error 404"},
                        Case{"/bad.json", "Error reading JSON file: not JSON"},
                        Case{"/no-array.json", "Error reading JSON file: no \"Android\" array"}}) {
    SCOPED_TRACE(c.path);
    log.Clear();
    // Must come before AddLoader, which gives the loader this config's address.
    android = std::make_unique<AdsConfigAndroid>();
    androidText->text = "BannerID X:X from-text\nJsonLink X:X " + server.Url(c.path);
    AddLoader();
    world.Tick(1.0 / 60.0);  // started: the request is out
    // Set after the text asset was applied and before the reply is handled, so the value at the
    // end tells whether the assets were read a second time. The 404 case ends at "from-text", the
    // other two at "changed meanwhile".
    android->BannerID = "changed meanwhile";
    ASSERT_TRUE(TickUntil(world, [&] { return !Errors().empty(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    // A failed request reads the text assets again; a bad body leaves the ids as they are.
    EXPECT_EQ(android->BannerID,
              c.error.find("downloading") != std::string::npos ? "from-text" : "changed meanwhile");
    EXPECT_EQ(ads->loads, 0);
    // The next case adds a loader of its own to the same object, so this one is destroyed first.
    Destroy(loader);
  }
}

}  // namespace
