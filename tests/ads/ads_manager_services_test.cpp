// The ad manager's small services: store links, the privacy policy and the country lookup.
#include <chrono>
#include <memory>
#include <thread>

#include "ads/AdsAddresses.h"
#include "ads/AdsConfigLoader.h"
#include "ads_manager_world.h"
#include "platform/android/store_link.h"
#include "platform/device/app_info.h"
#include "platform/http/http_client.h"
#include "support/loopback_server.h"

namespace ads_test {
namespace {

// The fixture owns the config and passes the loader the result of get(), so a test can prepare the
// config without giving up ownership.
struct Links : AdsWorld {
  std::unique_ptr<AdsConfigAndroid> config = std::make_unique<AdsConfigAndroid>();

  void WithPackage(const std::string& id) {
    // Build comes first because it loads its scene in Single mode; the loader is then created in
    // that scene.
    Build();
    config->PackageName = id;
    GameObject::Create("Loader")->AddComponent<AdsConfigLoader>()->adsConfigAndroid = config.get();
  }
};

TEST_F(Links, RateUsAndMoreGamesOpenTheGamesStorePage) {
  WithPackage("com.vantle.quorvelle");
  StoreLink::host("store.example");
  ads->RateUs();
  ads->MoreGames();
  const std::string page = "https://store.example/store/apps/details?id=com.vantle.quorvelle";
  // Two equal entries are expected because the record keeps repeats: one from each call, both for
  // the same page.
  EXPECT_EQ(AppInfo::openedURLs(), (std::vector<std::string>{page, page}));
}

TEST_F(Links, AnIdThatIsNoPackageNameOpensNothing) {
  // The slashes, dots and question mark would change the path and query of a store link if they
  // were joined into it, so the id must be refused whole.
  WithPackage("com.x/../evil?y=1");
  ads->RateUs();
  EXPECT_TRUE(AppInfo::openedURLs().empty());
  EXPECT_TRUE(log.Contains("not a package name"));
}

TEST_F(AdsWorld, ThePrivacyPolicyOpensOnlyWhenItHasAnAddress) {
  Build();
  ads->OpenPrivacyPolicy();
  EXPECT_TRUE(AppInfo::openedURLs().empty());
  AdsAddresses::privacyPolicy("https://policy.example/privacy");
  // The final comparison covers the complete list, so the earlier call without an address must
  // have added nothing.
  ads->OpenPrivacyPolicy();
  EXPECT_EQ(AppInfo::openedURLs(), std::vector<std::string>{"https://policy.example/privacy"});
}

LoopbackServer::Route Route(int status, std::string body) {
  LoopbackServer::Route route;
  route.status = status;
  route.body = std::move(body);
  return route;
}

struct Country : AdsWorld {
  LoopbackServer server;

  // Frames until the routine has had its answer, or a few seconds of the wall clock.
  void RunUntilAnswered(const std::string& path) {
    // Covers the one-second wait in game time, with 0.05 s to spare, which is three frames of 1/60
    // s.
    world.RunFor(1.05);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The server answers on the wall clock, so each tick is paired with a short sleep. Running
    // into the five-second limit is not reported here; the caller's expectations have to notice
    // it.
    while (server.Requests(path) == 0 && std::chrono::steady_clock::now() < until) {
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A counted request does not mean that its answer has arrived, so frames go on while the
    // client has work in flight, for at most 200 rounds of 5 ms.
    for (int i = 0; i < 200 && HttpClient::Current()->InFlight() > 0; ++i) {
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    world.RunFrames(2);
  }
};

TEST_F(Country, TheLookupAsksTheConfiguredAddressASecondLater) {
  Build();
  server.Serve("/geo", Route(200, R"({"country":"DE"})"));
  AdsAddresses::geoIp(server.Url("/geo"));
  ads->StartCoroutine(ads->SetCountry());
  // At 0.9 s the wait is not yet over, so a request seen here would have come too early.
  world.RunFor(0.9);
  EXPECT_EQ(server.Requests("/geo"), 0);
  RunUntilAnswered("/geo");
  EXPECT_EQ(server.Requests("/geo"), 1);
  EXPECT_FALSE(log.Contains("Failed to get country data"));
}

TEST_F(Country, AFailedLookupLogsItsError) {
  Build();
  server.Serve("/geo", Route(500, "down"));
  AdsAddresses::geoIp(server.Url("/geo"));
  ads->StartCoroutine(ads->SetCountry());
  RunUntilAnswered("/geo");
  EXPECT_TRUE(log.Contains("Failed to get country data"));
}

}  // namespace
}  // namespace ads_test
