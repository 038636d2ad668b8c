/*
 * Takes a placement through its whole loading route: fetch the descriptor, store it in the cache,
 * drop bad ids and installed apps, fetch the images and list the app. Enabling the placement
 * starts the load, so routes, fields and old cache files are set up before that. Frames then run
 * until a visible effect such as a listed app or a log message, and the tests compare the files on
 * disk, the request counts and the list. The cache route, which fills the list without the
 * network, is covered near the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/package_manager.h"
#include "services/inhouse_rig.h"
#include "support/loopback_server.h"

namespace {

// One answer of the server.
LoopbackServer::Route Answer(int status, std::string body) {
  LoopbackServer::Route route;
  route.status = status;
  route.body = std::move(body);
  return route;
}

// Its id appears in no served descriptor, so finding these bytes afterwards proves that the file
// was not replaced.
constexpr const char* kOldCache = R"({"AppsList-Android": [{"Id": "com.vantle.old"}]})";

// A placement that downloads its descriptor and images from a loopback server.
struct InHouseDownload : ::testing::Test, InHouseRig {
  LoopbackServer server;

  void SetUp() override { placement->DescriptorUrl = server.Url("/apps.json"); }

  void ServeDescriptor(const std::string& body) { server.Serve("/apps.json", Answer(200, body)); }
  // Registers the route before returning its address, so a call can sit inside the descriptor
  // being built and the image is ready when the descriptor is served.
  std::string Image(const std::string& path, const std::string& bytes = PngBytes()) {
    server.Serve(path, Answer(200, bytes));
    return server.Url(path);
  }
  static std::filesystem::path Cache() { return DataFile("Icon_MoreApps.json"); }
  // Enables the placement and runs frames until the descriptor request has been answered and
  // the response handled (or failed).
  void Load(const std::string& endsWith) {
    Enable();
    // A failed ASSERT leaves only this helper; the calling test still runs the lines after its
    // Load call.
    ASSERT_TRUE(TickUntil(world, [&] { return log.Contains(endsWith); }));
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& app : placement->Apps) ids.push_back(app->Id);
    return ids;
  }
};

TEST_F(InHouseDownload, CacheHoldsTheBodyAndEachImageItsBytes) {
  const std::string png = PngBytes(3, 1);
  // The trailing blank space would be lost if the JSON were parsed and written out again, so the
  // comparison below proves that the raw body is cached.
  const std::string body =
      Descriptor({Entry("com.vantle.alpha", {Image("/a0.png"), Image("/a1.png", png)}),
                  Entry("com.vantle.beta", {Image("/b0.png")})}) +
      "\n  ";
  ServeDescriptor(body);
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 2; }));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"com.vantle.alpha", "com.vantle.beta"}));
  EXPECT_EQ(Files::ReadAll(Cache()), body);
  EXPECT_EQ(Files::ReadAll(DataFile("IconGamecom.vantle.alphaImage0.png")), PngBytes());
  EXPECT_EQ(Files::ReadAll(DataFile("IconGamecom.vantle.alphaImage1.png")), png);
  EXPECT_EQ(Files::ReadAll(DataFile("IconGamecom.vantle.betaImage0.png")), PngBytes());
  EXPECT_TRUE(log.Contains("CrossPromo: Descriptor downloaded"));
  EXPECT_FALSE(window->activeSelf());
}

// The image type is the prefix of both the cache name and the image names, so icon and render
// placements do not overwrite each other's files.
TEST_F(InHouseDownload, RenderPlacementsUseTheirOwnFiles) {
  placement->ImageType = InHouseImageType::Render;
  ServeDescriptor(Descriptor({Entry("com.vantle.alpha", {Image("/a0.png")})}));
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 1; }));
  EXPECT_TRUE(Files::Exists(DataFile("Render_MoreApps.json")));
  EXPECT_TRUE(Files::Exists(DataFile("RenderGamecom.vantle.alphaImage0.png")));
}

TEST_F(InHouseDownload, InstalledAppsAreSkippedAndAFailedQueryCountsAsNotInstalled) {
  PackageManager::Install("com.vantle.beta");
  ServeDescriptor(Descriptor({Entry("com.vantle.alpha", {Image("/a0.png")}),
                              Entry("com.vantle.beta", {Image("/b0.png")}, 100)}));
  Enable();
  // A skipped app leaves nothing in the list to wait for, so the wait is for the second query. The
  // check that follows relies on alpha being listed by then.
  ASSERT_TRUE(TickUntil(world, [&] { return PackageManager::Queries().size() == 2; }));
  EXPECT_EQ(Listed(), std::vector<std::string>{"com.vantle.alpha"});
  EXPECT_TRUE(log.Contains(" ********LaunchOtherApp com.vantle.beta"));

  // Beta is still installed, but now its query fails, so the list grows from one app to two.
  PackageManager::FailQueries("no activity");
  placement->gameObject().SetActive(false);
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 2; }));
  EXPECT_TRUE(log.Contains("exceptionno activity"));
}

TEST_F(InHouseDownload, ShowsOnceLoadedWhenAskedTo) {
  placement->ShowAdOnStart = true;
  ServeDescriptor(Descriptor({Entry("com.vantle.alpha", {Image("/a0.png")})}));
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return window->activeSelf(); }));
  // With one app listed the title is the same whatever the random draw gives.
  EXPECT_EQ(title->text(), "TITLE COM.VANTLE.ALPHA");
}

TEST_F(InHouseDownload, EmptyListStillReplacesTheCacheAndShowsNothing) {
  placement->ShowAdOnStart = true;
  Files::WriteAtomic(Cache(), kOldCache);
  ServeDescriptor(Descriptor({}));
  Load("CrossPromo: Descriptor downloaded");
  // Gives a window that should stay closed some frames in which it could open.
  world.RunFrames(2);
  EXPECT_EQ(Files::ReadAll(Cache()), Descriptor({}));
  EXPECT_TRUE(placement->Apps.empty());
  EXPECT_FALSE(window->activeSelf());
}

struct FailureCase {
  const char* name;
  int status;
  std::string body;
  std::string url;  // empty: the server's descriptor address
  // Serves as both the wait condition and the expectation: if this text never appears, the case
  // fails.
  std::string logged;
};

TEST(InHouseDownloadFailure, KeepsTheOldCacheByteForByteAndListsNothing) {
  const std::vector<FailureCase> cases = {
      {"not found", 404, "gone", "", "CrossPromo: WWW error: "},
      {"malformed", 200, R"({"AppsList-Android": [)", "", "CrossPromo: the descriptor is not JSON"},
      {"list not an array", 200, R"({"AppsList-Android": {}})", "", "is not an array"},
      {"past the size limit", 200, std::string(InHouseManager::kMaxDescriptorBytes + 1, ' '), "",
       "CrossPromo: WWW error: the descriptor is larger"},
      {"plain http beyond this machine", 200, "", "http://example.com/apps.json",
       "CrossPromo: WWW error: "},
      {"not https at all", 200, "", "file:///etc/passwd", "CrossPromo: WWW error: "},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so that a message or file left by an earlier case cannot satisfy
    // this one.
    InHouseRig rig;
    LoopbackServer server;
    server.Serve("/apps.json", Answer(c.status, c.body));
    rig.placement->DescriptorUrl = c.url.empty() ? server.Url("/apps.json") : c.url;
    const auto cache = InHouseRig::DataFile("Icon_MoreApps.json");
    Files::WriteAtomic(cache, kOldCache);
    rig.Enable();
    ASSERT_TRUE(TickUntil(rig.world, [&] { return rig.log.Contains(c.logged); }));
    rig.world.RunFrames(3);
    EXPECT_EQ(Files::ReadAll(cache), kOldCache);
    EXPECT_TRUE(rig.placement->Apps.empty());
    // The descriptor route is served in these cases too, so a count of 0 shows that a refused
    // address is not replaced by a request to it.
    if (!c.url.empty()) {
      EXPECT_EQ(server.Requests("/apps.json"), 0);
    }
  }
}

TEST_F(InHouseDownload, CacheIsReplacedByRenameSoAnInterruptedWriteKeepsTheOldOne) {
  Files::WriteAtomic(Cache(), kOldCache);
  ServeDescriptor(Descriptor({}));
  // Set after the old cache is written, since that write goes through the same function and would
  // be stopped as well. The switch is static, so it has to be turned off again; a timeout inside
  // Load does not skip that line.
  Files::SetFailBeforeRename(true);
  Load("CrossPromo: Descriptor downloaded");
  world.RunFrames(2);
  Files::SetFailBeforeRename(false);
  EXPECT_EQ(Files::ReadAll(Cache()), kOldCache);
}

// What each of an app's three image requests gives.
enum class Got { Png, NotFound, TooLarge, PlainHttp };

struct ImageOutcome {
  std::vector<Got> images;
  bool listed;
};

// Two failures followed by a good image still list the app, while two good images followed by a
// failure do not. An app with no images has no good last one, so it is not listed either.
TEST(InHouseDownloadImages, TheLastImageDecidesWhetherTheAppIsListed) {
  const std::vector<ImageOutcome> cases = {
      {{Got::Png, Got::Png, Got::Png}, true},
      {{Got::NotFound, Got::NotFound, Got::Png}, true},
      {{Got::Png, Got::Png, Got::NotFound}, false},
      {{Got::Png, Got::TooLarge}, false},
      {{Got::Png, Got::PlainHttp}, false},
      {{}, false},
  };
  for (const ImageOutcome& c : cases) {
    SCOPED_TRACE(c.images.size());
    InHouseRig rig;
    LoopbackServer server;
    std::vector<std::string> urls;
    for (std::size_t j = 0; j < c.images.size(); ++j) {
      const std::string path = "/i" + std::to_string(j) + ".png";
      switch (c.images[j]) {
        case Got::Png:
          server.Serve(path, Answer(200, InHouseRig::PngBytes()));
          break;
        case Got::NotFound:
          server.Serve(path, Answer(404, ""));
          break;
        case Got::TooLarge:
          // One byte over the limit.
          server.Serve(path, Answer(200, std::string(InHouseManager::kMaxImageBytes + 1, 'x')));
          break;
        case Got::PlainHttp:
          break;
      }
      // A plain http address gets no route on the server, because its request is expected to be
      // refused.
      urls.push_back(c.images[j] == Got::PlainHttp ? "http://example.com" + path
                                                   : server.Url(path));
    }
    server.Serve("/apps.json",
                 Answer(200, InHouseRig::Descriptor({InHouseRig::Entry("com.a", urls)})));
    rig.placement->DescriptorUrl = server.Url("/apps.json");
    rig.Enable();
    // Either outcome ends the wait. A message logged for an early failed image would end it too
    // soon in the case that fails twice and then succeeds, so the message has to wait for the last
    // image.
    ASSERT_TRUE(TickUntil(rig.world, [&] {
      return !rig.placement->Apps.empty() || rig.log.Contains("CrossPromo: Failded to load image");
    }));
    EXPECT_EQ(rig.placement->Apps.size(), c.listed ? 1u : 0u);
    for (std::size_t j = 0; j < c.images.size(); ++j) {
      // Each image is asked for exactly once: an earlier failure does not stop the later ones, and
      // a failed one is not tried again.
      if (c.images[j] != Got::PlainHttp) {
        EXPECT_EQ(server.Requests("/i" + std::to_string(j) + ".png"), 1) << j;
      }
      // Files follow the result of each image and not of the app, so good images stay on disk even
      // when the app is not listed.
      EXPECT_EQ(
          Files::Exists(InHouseRig::DataFile("IconGamecom.aImage" + std::to_string(j) + ".png")),
          c.images[j] == Got::Png)
          << j;
    }
  }
}

TEST_F(InHouseDownload, IdOutsideThePackageGrammarIsNeitherFetchedNorListed) {
  // The ids contain a parent path, a slash and a query, or are empty or start with a digit. They
  // share one image path, so a single request count covers them all.
  const std::vector<std::string> ids = {"../../escape", "com.x/y", "com.x?id=y", "", "1com.x"};
  std::vector<std::string> entries;
  for (const std::string& id : ids) entries.push_back(Entry(id, {Image("/bad.png")}));
  // Placed last, so by the time it is listed the bad entries before it have been handled and their
  // messages can be counted.
  entries.push_back(Entry("com.vantle.alpha", {Image("/a0.png")}));
  ServeDescriptor(Descriptor(entries));
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 1; }));
  EXPECT_EQ(server.Requests("/bad.png"), 0);
  EXPECT_EQ(log.Count("CrossPromo: Not a package id: "), ids.size());
  EXPECT_FALSE(Files::Exists(DataFile("../escapeImage0.png")));
}

TEST_F(InHouseDownload, CacheRouteListsAtOnceWithoutAnyRequest) {
  placement->UseOldFile = true;
  // The image address cannot be reached and beta has no images at all, yet both can be listed:
  // this route does not depend on fetching images. The id with a slash is still dropped.
  const std::string cached = Descriptor({Entry("com.vantle.alpha", {"https://cdn.invalid/a.png"}),
                                         Entry("com.vantle.beta", {}), Entry("com/evil", {})});
  Files::WriteAtomic(Cache(), cached);
  PackageManager::Install("com.vantle.beta");
  // Served only to expose an unwanted download, which would raise the request count and replace
  // the cache with an empty list.
  ServeDescriptor(Descriptor({}));
  Enable();
  // Checked without waiting, so the list has to be complete when Enable returns.
  EXPECT_EQ(Listed(), std::vector<std::string>{"com.vantle.alpha"});
  world.RunFor(1);
  EXPECT_EQ(server.Requests("/apps.json"), 0);
  EXPECT_EQ(Files::ReadAll(Cache()), cached);

  // Enabling again starts from empty.
  placement->gameObject().SetActive(false);
  // The installed check runs again on each enabling, so beta now appears, and alpha is not listed
  // twice.
  PackageManager::Uninstall("com.vantle.beta");
  Enable();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"com.vantle.alpha", "com.vantle.beta"}));
}

TEST_F(InHouseDownload, CacheRouteWithoutACacheFileDownloads) {
  placement->UseOldFile = true;
  ServeDescriptor(Descriptor({Entry("com.vantle.alpha", {Image("/a0.png")})}));
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 1; }));
  // Asking for the cache is only a preference; when the file is missing, the normal download takes
  // over.
  EXPECT_EQ(server.Requests("/apps.json"), 1);
}

TEST_F(InHouseDownload, ReEnablingShowsNothingUntilTheNewListIsIn) {
  ServeDescriptor(Descriptor({Entry("com.vantle.alpha", {Image("/a0.png")})}));
  Enable();
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 1; }));
  placement->gameObject().SetActive(false);
  Enable();
  // The old list is dropped on enabling and not when the new answer arrives, so ShowAd finds no
  // app here and leaves the window closed.
  EXPECT_TRUE(placement->Apps.empty());
  placement->ShowAd();
  EXPECT_FALSE(window->activeSelf());
  ASSERT_TRUE(TickUntil(world, [&] { return placement->Apps.size() == 1; }));
}

}  // namespace
