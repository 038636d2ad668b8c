#pragma once
// A World for the in-house covers: scripted network adapters and an ad manager writing into one
// journal, the banner gates, an "Icon" resource, and a cover object that stays inactive until
// the test opens it.
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/NativeAdsManager.h"
#include "ads/ads_manager_world.h"
#include "platform/core.h"
#include "platform/image/png_file.h"
#include "platform/scratch_content.h"

struct CoverRig {
  ScratchContent content;
  World world{content.Options()};
  LogCapture log;
  ads_test::Journal journal;
  AdsManager* ads = nullptr;
  NativeAdsManager* gates = nullptr;
  GameObject* cover = nullptr;

  CoverRig() {
    std::filesystem::create_directories(world.ContentFolder() / "resources");
    std::string error;
    WritePng(world.ContentFolder() / "resources/Icon.png", RgbaImage(3, 2), error);
    Make<ads_test::FakeGoogle>("Google");
    Make<ads_test::FakeMax>("Max");
    Make<ads_test::FakeLevelPlay>("LevelPlay");
    gates = GameObject::Create("Gates")->AddComponent<NativeAdsManager>();
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->Banner = AdsManager::BannerType::SmallBanner;
    cover = GameObject::Create("Cover");
    cover->SetActive(false);
    world.RunFrames(1);
    journal.Clear();
  }

  void Open() { cover->SetActive(true); }
  void Close() { cover->SetActive(false); }
  // What the banners were asked, in order.
  std::vector<std::string> BannerCalls() const { return journal.With("Banner"); }

 private:
  template <class T>
  void Make(const char* name) {
    GameObject::Create(name)->AddComponent<T>()->journal = &journal;
  }
};
