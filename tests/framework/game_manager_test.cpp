/*
 * Drives a game manager in a small world and checks its per-frame tick list, its one-time init
 * list, level set-up, placement of player and partner, ad calls and time scale. Test components
 * join the lists through free functions, and a world tick then makes the game manager work through
 * them. They record their labels through global pointers, which the fixtures set before a test and
 * clear after it, so the order of calls can be compared as a plain vector of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "characters/AIFollower.h"
#include "framework/GameManager.h"
#include "framework/IUpdateOptimizer.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/persistence/preferences.h"

using _Vantle::GameManager;

namespace {

// Points at the running fixture's vector and is null otherwise, which is why TickUpdate checks it
// before writing.
std::vector<std::string>* g_ticks = nullptr;

// The label is recorded before the hook runs, so a call whose hook throws, leaves the list or
// destroys something still shows up in the result.
class Ticked : public Behaviour, public IUpdateOptimizer {
 public:
  std::string label;
  std::function<void()> onTick;
  void AddUpdate() override { JoinTickList(*this); }
  void RemoveUpdate() override { LeaveTickList(*this); }
  void TickUpdate() override {
    if (g_ticks) g_ticks->push_back(label);
    if (onTick) onTick();
  }
};

// Members are destroyed in reverse order, so the world and its components go before the vector
// they write to. The world must also come before the game manager, whose initialiser creates an
// object.
struct TickFixture : ::testing::Test {
  std::vector<std::string> ticks;
  World world;
  GameManager* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  void SetUp() override { g_ticks = &ticks; }
  void TearDown() override { g_ticks = nullptr; }
  Ticked* Make(const std::string& label) {
    auto* t = GameObject::Create(label)->AddComponent<Ticked>();
    t->label = label;
    return t;
  }
  // Clearing first makes the result hold the calls of this one tick alone, in the order they
  // happened.
  std::vector<std::string> Frame() {
    ticks.clear();
    world.Tick(1 / 60.0);
    return ticks;
  }
};

using Ticks = std::vector<std::string>;

// The list does not merge duplicates: two joins give two calls a frame, and each leave takes out
// one entry.
TEST_F(TickFixture, JoiningTwiceTicksTwiceUntilLeftTwice) {
  Ticked* a = Make("A");
  a->AddUpdate();
  a->AddUpdate();
  EXPECT_EQ(Frame(), (Ticks{"A", "A"}));
  a->RemoveUpdate();
  EXPECT_EQ(Frame(), (Ticks{"A"}));
  a->RemoveUpdate();
  EXPECT_EQ(Frame(), Ticks{});
  EXPECT_TRUE(gm->m_TickUpdate.empty());
  a->RemoveUpdate();  // not in the list: nothing changes
  EXPECT_EQ(Frame(), Ticks{});
}

// With A, B, A in the list, taking out the last A leaves A, B. Taking out the first one would
// leave B, A, and the expected order tells the two apart.
TEST_F(TickFixture, RemovingTakesTheLastEqualEntry) {
  Ticked* a = Make("A");
  Ticked* b = Make("B");
  a->AddUpdate();
  b->AddUpdate();
  a->AddUpdate();
  a->RemoveUpdate();
  EXPECT_EQ(Frame(), (Ticks{"A", "B"}));
  Make("C")->RemoveUpdate();  // a pair not in the list leaves the others alone
  EXPECT_EQ(Frame(), (Ticks{"A", "B"}));
}

// Changes made during a run take effect in the next one. The first frame therefore gives A, B
// although B has left and C has joined by then, and the second gives A, C.
TEST_F(TickFixture, ARunCallsTheEntriesItBeganWith) {
  Ticked* a = Make("A");
  Ticked* b = Make("B");
  Ticked* c = Make("C");
  a->AddUpdate();
  b->AddUpdate();
  // A is ticked in the second frame too, and without this guard its hook would join C to the list
  // once more.
  bool once = true;
  a->onTick = [&] {
    if (!once) return;
    once = false;
    b->RemoveUpdate();  // not reached yet: still called in this run
    c->AddUpdate();     // first called in the next run
  };
  EXPECT_EQ(Frame(), (Ticks{"A", "B"}));
  EXPECT_EQ(Frame(), (Ticks{"A", "C"}));
}

TEST_F(TickFixture, LeavingDuringItsOwnTickStopsFromTheNextFrame) {
  Ticked* a = Make("A");
  a->AddUpdate();
  a->onTick = [&] { a->RemoveUpdate(); };
  EXPECT_EQ(Frame(), (Ticks{"A"}));
  EXPECT_EQ(Frame(), Ticks{});
}

// Destruction works differently from leaving: B was in the list when the run began, yet it is
// skipped in that same run because A's hook destroyed it first.
TEST_F(TickFixture, AComponentDestroyedWhileListedIsNeverCalled) {
  Ticked* a = Make("A");
  Ticked* b = Make("B");
  a->AddUpdate();
  b->AddUpdate();
  // The reference tests false once B is destroyed, so the hook does not reach through a dead
  // pointer when A ticks again in the second frame.
  Ref<Ticked> target(b);
  a->onTick = [&] {
    if (target) Destroy(&target->gameObject());
  };
  EXPECT_EQ(Frame(), (Ticks{"A"}));
  EXPECT_EQ(Frame(), (Ticks{"A"}));
}

TEST_F(TickFixture, AThrowingEntryIsLoggedAndTheRestOfTheRunGoesOn) {
  // The two throwers take different routes: a standard exception has a message that can be logged,
  // while a thrown int has none and is reported as unknown.
  const std::vector<std::pair<std::function<void()>, const char*>> throwers = {
      {[] { throw std::runtime_error("broken tick"); }, "broken tick"},
      {[] { throw 7; }, "unknown exception"},
  };
  for (const auto& [toss, logged] : throwers) {
    SCOPED_TRACE(logged);
    LogCapture log;
    Ticked* a = Make("A");
    Ticked* b = Make("B");
    a->AddUpdate();
    b->AddUpdate();
    a->onTick = toss;
    EXPECT_EQ(Frame(), (Ticks{"A", "B"}));
    EXPECT_TRUE(log.Contains(logged));
    EXPECT_TRUE(log.Contains("on 'A'"));
    // The world lives on across the rounds, so the first pair must leave or it would be ticked
    // again together with the second.
    a->RemoveUpdate();
    b->RemoveUpdate();
  }
}

// Joining reports the object by name, whereas leaving without a manager is silent, as the emptied
// log shows after the tick.
TEST(TickList, JoiningWithNoGameManagerIsLoggedAndLeavingIsSafe) {
  World world;
  LogCapture log;
  auto* t = GameObject::Create("T")->AddComponent<Ticked>();
  t->AddUpdate();
  EXPECT_TRUE(log.Contains("AddUpdate: no GameManager to tick 'T'"));
  log.Clear();
  t->RemoveUpdate();
  world.Tick(1 / 60.0);
  EXPECT_TRUE(log.Lines().empty());
}

// A manager following the init-list contract.
std::vector<std::string>* g_inits = nullptr;

// Awake calls JoinInitList whatever the flag says, and Start calls Init itself when the flag is
// false. The list must then pass such a manager over, or its label would be recorded twice.
class InitManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  std::string label;
  void Awake() override { _Vantle::JoinInitList(*this, "InitManager"); }
  void Start() override {
    if (!InitFromGameManager) Init();
  }
  void Init() {
    if (g_inits) g_inits->push_back(label);
  }
};

struct InitFixture : ::testing::Test {
  std::vector<std::string> inits;
  World world;
  void SetUp() override { g_inits = &inits; }
  void TearDown() override { g_inits = nullptr; }
  // The label and the flag are set after AddComponent returns, so Init and Start must not run
  // before the first tick if they are to see them.
  static InitManager* Manager(const std::string& label, bool fromGameManager = true) {
    auto* m = GameObject::Create(label)->AddComponent<InitManager>();
    m->label = label;
    m->InitFromGameManager = fromGameManager;
    return m;
  }
};

TEST_F(InitFixture, RegistrationOrderAndTheSearchForALaterGameManager) {
  world.LoadSceneNow("Controller", [&] {
    Manager("Before");  // created before the game manager: finds it through the search
    GameObject::Create("GM")->AddComponent<GameManager>();
    Manager("After");
    Manager("Self", false);
  });
  // Loading the scene only registers the managers; their Init calls come with the first tick.
  EXPECT_TRUE(inits.empty());
  world.Tick(1 / 60.0);
  ASSERT_EQ(inits.size(), 3u);
  EXPECT_EQ(inits[0], "Before");
  EXPECT_EQ(inits[1], "After");
  EXPECT_EQ(inits[2], "Self");  // initialised at its own start, not from the list
  world.RunFrames(3);
  EXPECT_EQ(inits.size(), 3u);  // the list runs once
}

TEST_F(InitFixture, WithNoManagersTheGameManagerStillSetsUpTheLevel) {
  struct Case {
    bool withBgm;
    bool withSource;
  };
  // The rounds cover music with an audio source, a tagged object without one, and no tagged object
  // at all. The rest of the set-up must happen in each of them.
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
    AudioSource* source = nullptr;
    world.LoadSceneNow(
        "Controller",
        [&] {
          if (c.withBgm) {
            GameObject* bgm = GameObject::Create("Music");
            bgm->tag = "BGM";
            if (c.withSource) {
              source = bgm->AddComponent<AudioSource>();
              source->mute(true);
            }
          }
          GameObject::Create("GM")->AddComponent<GameManager>();
        },
        LoadSceneMode::Single);
    // The stored key and the frame rate outlast a scene load, so both are reset here; otherwise
    // the later rounds would pass on values left by the first.
    PlayerPrefs::DeleteKey("IfFirstTime");
    Application::targetFrameRate(-1);
    world.Tick(1 / 60.0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("IfFirstTime"), 1);
    if (source) {
      EXPECT_FALSE(source->mute());
    }
  }
}

class RecordingFollower : public AIFollower {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnEnable() override { Note("on"); }
  void OnDisable() override { Note("off"); }
  void Note(const char* what) {
    // The journal is assigned after AddComponent, so an OnEnable that comes before that is not
    // recorded.
    if (!journal) return;
    Vector3 p = transform().position();
    // The agent is switched before the follower both ways, so it is off for the whole move.
    const auto* agent = GetComponent<NavMeshAgent>();
    journal->push_back(std::string(what) + " at " +
                       std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                       std::to_string(static_cast<int>(std::lround(p.z))) +
                       (agent && agent->enabled() ? " agent on" : " agent off"));
  }
};

TEST(GameManagerPlacement, SetPlayerPositionPlacesPlayerAndCompanion) {
  std::vector<std::string> journal;
  World world;
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  auto* player = GameObject::Create("Player")->AddComponent<Animator>();
  GameObject* partner = GameObject::Create("Partner");
  auto* agent = partner->AddComponent<NavMeshAgent>();
  auto* follower = partner->AddComponent<RecordingFollower>();
  follower->journal = &journal;
  gm->Player = player;
  gm->Partner = partner;
  GameObject* spot = GameObject::Create("Spot");
  spot->transform().position({10, 0, 5});
  spot->transform().rotation(Quaternion::Euler(0, 90, 0));

  // The partner is expected one unit less than the spot on both x and z, at (9, 0, 4) for a spot
  // at (10, 0, 5). The yaw of 90 degrees turns the player's forward from +z to +x.
  gm->SetPlayerPosition(&spot->transform());

  Vector3 p = player->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.z, 5, 1e-5);
  Vector3 facing = player->transform().forward();
  EXPECT_NEAR(facing.x, 1, 1e-5);
  Vector3 q = partner->transform().position();
  EXPECT_NEAR(q.x, 9, 1e-5);
  EXPECT_NEAR(q.y, 0, 1e-5);
  EXPECT_NEAR(q.z, 4, 1e-5);
  // The first entry still has the old position and the second the new one, which shows that the
  // move happens between switching the partner off and on.
  EXPECT_EQ(journal, (std::vector<std::string>{"off at 0,0 agent off", "on at 9,4 agent on"}));
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(follower->enabled());
}

TEST(GameManagerPlacement, MissingPlayerOrPartnerIsASetUpErrorNotACrash) {
  World world;
  LogCapture log;
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  GameObject* spot = GameObject::Create("Spot");
  // Three gaps are tried in turn: no player, no transform, and then a player without a partner.
  // Each must leave its own message.
  gm->SetPlayerPosition(&spot->transform());
  gm->SetPlayerPosition(nullptr);
  gm->Player = GameObject::Create("Player")->AddComponent<Animator>();
  gm->SetPlayerPosition(&spot->transform());
  EXPECT_TRUE(log.Contains("Player is not set"));
  EXPECT_TRUE(log.Contains("Partner is not set"));
  EXPECT_TRUE(log.Contains("no transform"));
}

// One override throws a standard exception and the other an int, so a handler for std::exception
// alone would let the second escape.
class ThrowingAds : public AdsManager {
 public:
  int calls = 0;
  void ShowAds() override {
    ++calls;
    throw std::runtime_error("network down");
  }
  void ShowRewardedAds() override {
    ++calls;
    throw 7;
  }
};

TEST(GameManagerAds, NeitherAMissingAdsManagerNorAFailureReachesTheCaller) {
  World world;
  LogCapture log;
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  EXPECT_NO_THROW(gm->ShowAdds());
  EXPECT_NO_THROW(gm->RewardedAds());
  auto* ads = GameObject::Create("Ads")->AddComponent<ThrowingAds>();
  log.Clear();  // the ad manager's own start ("Remote => Fetching data...")
  EXPECT_NO_THROW(gm->ShowAdds());
  EXPECT_NO_THROW(gm->RewardedAds());
  // The count shows that both calls did reach the ads manager, so the absence of exceptions is not
  // due to a skipped call.
  EXPECT_EQ(ads->calls, 2);
  EXPECT_TRUE(log.Texts().empty());  // dropped without a message
}

TEST(GameManagerTime, TimeScaleStopsGameTimeUntilSetBack) {
  World world;
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  gm->TimeScale(0);
  world.RunFrames(10);
  EXPECT_EQ(Time::time(), 0.f);
  gm->TimeScale(1);
  // Six frames of 1/60 s add up to 0.1 s, so the ten frames at scale 0 added nothing.
  world.RunFrames(6);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-5);
}

}  // namespace
