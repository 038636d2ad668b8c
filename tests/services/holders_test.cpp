/*
 * Steps a simulated world frame by frame around two timed starts: a holder that switches its
 * placements on after a delay, and a scroll tile that leaves its list, returns at the end and then
 * takes its old place. Both rigs build their objects inactive, so that a test can still change
 * fields, files and preferences before activation starts anything. The tests stop just short of a
 * deadline, check that nothing has changed, then step just past it and check again. Descriptors
 * come from a loopback server or, for the tile, also from a cache file written beforehand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "ads/AdsManager.h"
#include "platform/core.h"
#include "platform/http/http_client.h"
#include "platform/persistence/files.h"
#include "platform/persistence/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "services/InHouseAdsController.h"
#include "services/InHouseManager.h"
#include "services/ScrollViewAdsController.h"
#include "services/Utils.h"
#include "support/loopback_server.h"

namespace {

// Used as the margin around a deadline, so that a check falls clearly on one side of it.
constexpr double kFrame = 1 / 60.0;

// A holder whose one placement downloads its descriptor from a loopback server.
struct HolderRig {
  // Declared first, so it exists before the constructor creates objects and is destroyed after the
  // server and the log.
  World world;
  LogCapture log;
  LoopbackServer server;
  InHouseAdsController* holder = nullptr;
  GameObject* inHouse = nullptr;

  HolderRig() {
    server.Serve("/apps.json", {200, R"({"AppsList-Android": []})"});
    GameObject* root = GameObject::Create("InHouseAdsController");
    holder = root->AddComponent<InHouseAdsController>();
    inHouse = GameObject::Create("InHouse", &root->transform());
    // Switched off before the placement is added below it, so no descriptor is requested until the
    // holder activates this parent.
    inHouse->SetActive(false);
    auto* banner =
        GameObject::Create("Banner", &inHouse->transform())->AddComponent<InHouseManager>();
    banner->DescriptorUrl = server.Url("/apps.json");
    holder->BannerInHouse = banner;
    holder->InHouse = inHouse;
  }

  // Looks only for an existing client, so asking does not create one; no client counts as no
  // requests.
  std::size_t InFlight() const {
    HttpClient* http = HttpClient::Existing();
    return http ? http->InFlight() : 0;
  }
};

TEST(Holder, PlacementsStartLoadingSixRealSecondsAfterTheStartWhateverTheGameTime) {
  // A delay counted in game time would never end at scale 0 and would end in half the real time at
  // scale 2.
  for (float scale : {0.f, 1.f, 2.f}) {
    SCOPED_TRACE(scale);
    HolderRig rig;
    Time::timeScale(scale);
    // Three frames short of the switch; the five frames run further down end two frames past it.
    rig.world.RunFor(InHouseAdsController::kSwitchOnDelay - 3 * kFrame);
    EXPECT_FALSE(rig.inHouse->activeSelf());
    EXPECT_EQ(rig.InFlight(), 0u) << "no descriptor request before the switch";
    EXPECT_EQ(rig.server.Requests("/apps.json"), 0);
    rig.world.RunFor(5 * kFrame);
    EXPECT_TRUE(rig.inHouse->activeSelf());
    EXPECT_TRUE(TickUntil(rig.world, [&] { return rig.server.Requests("/apps.json") == 1; }));
  }
}

// The eight seconds outlast the switch delay, and the count of one shows that the message is not
// repeated on later frames.
TEST(Holder, WithoutItsParentObjectItReportsOnceAndSwitchesNothing) {
  HolderRig rig;
  rig.holder->InHouse = nullptr;
  rig.world.RunFor(8);
  EXPECT_FALSE(rig.inHouse->activeSelf());
  EXPECT_EQ(rig.log.Count("InHouse is not set"), 1u);
}

// Where the tile is at a moment of its start.
enum class Spot { Detached, Last, OwnPlace, Gone };

// A scroll list "A", "Tile", "B" whose content sits at x = 10; the tile carries a placement.
struct TileRig {
  World world;
  LogCapture log;
  LoopbackServer server;
  RectTransform* content = nullptr;
  GameObject* tile = nullptr;
  // Turns false once the tile is destroyed, which the raw `tile` pointer cannot show.
  Ref<GameObject> tileAlive;
  InHouseManager* placement = nullptr;
  GameObject* window = nullptr;

  // `cached`: the placement reads one app from its descriptor cache file; otherwise it waits on
  // a network answer that takes far longer than the test.
  explicit TileRig(bool cached) {
    GameObject::Create("Ads")->AddComponent<AdsManager>();
    auto* list = GameObject::Create("List")->AddComponent<ScrollRect>();
    content = GameObject::Create("Content", &list->rectTransform())->AddComponent<RectTransform>();
    content->position({10, 0, 0});
    list->content = content;
    GameObject::Create("A", content);
    tile = GameObject::Create("Tile", content);
    tileAlive = tile;
    GameObject::Create("B", content);
    tile->SetActive(false);
    // With the content at x = 10 this puts the tile at world x = 11. Keeping the local value on
    // detaching would leave it at 1 instead, so the two ways of reparenting can be told apart.
    tile->transform().localPosition({1, 0, 0});
    tile->transform().localScale({0.5f, 0.5f, 0.5f});
    placement = tile->AddComponent<InHouseManager>();
    window = GameObject::Create("PromoWindow", &tile->transform());
    placement->PromoWindow = window;
    tile->AddComponent<ScrollViewAdsController>();
    if (cached) {
      placement->UseOldFile = true;
      const nlohmann::json descriptor = {{"AppsList-Android", {{{"Id", "com.vantle.alpha"}}}}};
      // Written while the tile is still inactive, so the file is there when the placement starts.
      Files::WriteAtomic(Utils::GetSettingsFilePath(placement->ImageType), descriptor.dump());
    } else {
      server.Serve("/apps.json", {200, R"({"AppsList-Android": []})", 30});
      placement->DescriptorUrl = server.Url("/apps.json");
    }
  }

  // Tests for destruction first, because `tile` may not be followed after that. "A" has index 0,
  // so index 1 is the tile's place between "A" and "B", and index 2 is the end. Another parent or
  // index fails the expectations in here.
  Spot Where() const {
    if (!tileAlive) return Spot::Gone;
    Transform* parent = tile->transform().parent();
    if (!parent) return Spot::Detached;
    EXPECT_EQ(parent, content);
    if (tile->transform().GetSiblingIndex() == 1) return Spot::OwnPlace;
    EXPECT_EQ(tile->transform().GetSiblingIndex(), content->childCount() - 1);
    return Spot::Last;
  }
};

struct TileCase {
  const char* name;
  bool cached;
  bool removed;
  // Expected spots after the first frame, after the list wait and after the place wait.
  Spot started, listed, placed;
};

TEST(ScrollTile, JoinsTheListOnlyWhenItsPlacementHasApps) {
  const TileCase cases[] = {
      {"apps from the cache file", true, false, Spot::Detached, Spot::Last, Spot::OwnPlace},
      {"still waiting for the network", false, false, Spot::Detached, Spot::Detached,
       Spot::Detached},
      {"cross-promotion removed", true, true, Spot::Gone, Spot::Gone, Spot::Gone},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TileRig rig(c.cached);
    if (c.removed) PlayerPrefs::SetInt("RemoveCP", 1);
    Time::timeScale(0);  // the tile's waits count real time
    rig.tile->SetActive(true);
    rig.world.RunFrames(1);  // the tile starts
    EXPECT_EQ(rig.Where(), c.started);
    // With the frame already run this ends one frame before the list wait is over, and three more
    // frames end two past it. The next pair of runs brackets the place wait in the same way.
    rig.world.RunFor(ScrollViewAdsController::kListWait - 2 * kFrame);
    EXPECT_EQ(rig.Where(), c.started);
    rig.world.RunFor(3 * kFrame);
    EXPECT_EQ(rig.Where(), c.listed);
    rig.world.RunFor(ScrollViewAdsController::kPlaceWait - 3 * kFrame);
    EXPECT_EQ(rig.Where(), c.listed);
    rig.world.RunFor(3 * kFrame);
    EXPECT_EQ(rig.Where(), c.placed);
    // Only "A" and "B" are left, and the checks below would use a destroyed tile.
    if (c.placed == Spot::Gone) {
      EXPECT_EQ(rig.content->childCount(), 2);
      continue;
    }
    EXPECT_EQ(rig.tile->transform().position().x, 11.f) << "the world placement is kept";
    EXPECT_EQ(rig.window->activeSelf(), c.placed == Spot::OwnPlace);
    // The tile began at half scale; it is set to full size even when it never rejoins the list.
    EXPECT_EQ(rig.tile->transform().localScale().x, 1.f);
  }
}

}  // namespace
