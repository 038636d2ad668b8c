/*
 * Checks how scenes load: progress, teardown, additive loads, failures and loads started from
 * inside a frame. SceneFixture registers two small scenes whose recorders write to a shared
 * journal, and SetLoadFrames decides whether a load is spread over frames or completes inside the
 * call. The last test starts a single load from a frame hook and compares which behaviours still
 * run in that frame, in both pass orders. That needs the journal to hold just one frame, so it is
 * cleared right before each frame of interest.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace {

struct SceneFixture : ::testing::Test {
  World world;
  std::vector<std::string> journal;
  void SetUp() override {
    world.RegisterScene("Old", [this] {
      Recorder* a = AddRecorder("OldA", journal);
      Recorder* b = AddRecorder("OldB", journal);
      // Each checks during teardown that its peer still reads live.
      Ref<Recorder> peerOfA(b), peerOfB(a);
      a->onDisable = [this, peerOfA](Recorder&) {
        journal.push_back(peerOfA ? "A sees B" : "A lost B");
      };
      b->onDisable = [this, peerOfB](Recorder&) {
        journal.push_back(peerOfB ? "B sees A" : "B lost A");
      };
    });
    world.RegisterScene("New", [this] { AddRecorder("New", journal); });
    // The position in this list is the build index, so "New" is scene 1 for the tests that load or
    // check by number.
    world.SetBuildList({"Old", "New"});
  }
};

TEST_F(SceneFixture, AsyncProgressFrameByFrame) {
  world.SetLoadFrames(2);
  auto op = SceneManager::LoadSceneAsync("New");
  std::vector<float> progress;
  for (int i = 0; i < 3; ++i) {
    world.Tick(1 / 60.0);
    progress.push_back(op->progress());
    if (i < 2) {
      EXPECT_FALSE(op->isDone());
    }
  }
  // Loading fills the range up to 0.9 in equal parts: 1/2 * 0.9 = 0.45, then 2/2 * 0.9 = 0.9. The
  // scene is activated in the third frame, which takes the value to 1.
  EXPECT_FLOAT_EQ(progress[0], 0.45f);
  EXPECT_FLOAT_EQ(progress[1], 0.9f);
  EXPECT_FLOAT_EQ(progress[2], 1.f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "New");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
}

TEST_F(SceneFixture, ZeroLoadFramesActivatesInsideTheCall) {
  world.SetLoadFrames(0);
  auto op = SceneManager::LoadSceneAsync(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(journal, (std::vector<std::string>{"New.Awake", "New.OnEnable"}));
  world.Tick(1 / 60.0);
  EXPECT_EQ(journal[2], "New.Start");
}

TEST_F(SceneFixture, SingleLoadTearsDownWithPeersStillLive) {
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync("Old");
  journal.clear();
  SceneManager::LoadScene("New");
  EXPECT_TRUE(journal.empty());  // takes effect next frame
  world.Tick(1 / 60.0);
  // The whole old scene is disabled before any of it is destroyed, so both peers still read live.
  // The new scene then wakes and starts within the same frame.
  std::vector<std::string> expected = {"OldA.OnDisable", "A sees B",       "OldB.OnDisable",
                                       "B sees A",       "OldA.OnDestroy", "OldB.OnDestroy",
                                       "New.Awake",      "New.OnEnable",   "New.Start"};
  // Drops what the frame recorded after the new scene's Start. The min keeps a journal that is too
  // short from being padded with empty strings.
  journal.resize(std::min(journal.size(), expected.size()));
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneFixture, AdditiveLoadKeepsWhatIsThere) {
  world.SetLoadFrames(0);
  SceneManager::LoadSceneAsync("Old");
  SceneManager::LoadSceneAsync("New", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load does not take over as the active scene.
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Old");
}

TEST_F(SceneFixture, UnknownNameGivesAnErrorAtOnceAndChangesNothing) {
  LogCapture log;
  auto* keep = GameObject::Create("Here");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
  // A failed load counts as done but keeps progress 0, so isDone alone does not mean success.
  EXPECT_EQ(op->progress(), 0.f);
  EXPECT_TRUE(log.Contains("Nowhere"));
  world.RunFrames(3);
  EXPECT_TRUE(Ref<GameObject>(keep));
}

class Loader : public Behaviour {
 public:
  bool loaded = false;
  Routine Load() {
    // The load is additive, so it does not tear down the scene in which this routine may be
    // running. The operation is held in the routine's own frame while it waits.
    auto op = SceneManager::LoadSceneAsync("New", LoadSceneMode::Additive);
    co_await *op;
    loaded = op->isDone();
  }
};

TEST_F(SceneFixture, RoutinesAwaitALoad) {
  auto* l = GameObject::Create("L")->AddComponent<Loader>();
  DontDestroyOnLoad(&l->gameObject());
  l->StartCoroutine(l->Load());
  world.RunFrames(2);
  // The load frames are left at their default, so the operation takes more than two frames and at
  // most four.
  EXPECT_FALSE(l->loaded);
  world.RunFrames(2);
  EXPECT_TRUE(l->loaded);
}

// Writes each per-frame hook into a journal; the loader starts a single load from one of them.
class FrameJournal : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string loadFrom;  // hook that loads "New", once

  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  void Note(const std::string& hook) {
    journal->push_back(gameObject().name + "." + hook);
    if (hook != loadFrom) return;
    // Cleared before the load, so the hook fires once and nothing of this object is needed
    // afterwards. With zero load frames the call below may destroy it before returning.
    loadFrom.clear();
    SceneManager::LoadSceneAsync("New");
  }
};

TEST(SceneLoads, ASingleLoadInsideAFrameHookLeavesTheRestOfThatPassWhole) {
  // Layout letters: L loads, K is kept across the load, D is torn down. The rest of the pass
  // must run each kept behaviour once and nothing torn down.
  struct Case {
    std::string layout;
    bool reverse;
    std::string hook;
    std::vector<std::string> loadFrame;
  };
  // In the first case L0 loads during Update: K1 still gets its Update and LateUpdate, while D2 is
  // gone and gets neither. The reversed layouts put L last so that it again runs first. No "N"
  // entry appears, since the new scene's object does not join the frame that loaded it.
  const std::vector<Case> cases = {
      {"LKD",
       false,
       "Update",
       {"L0.FixedUpdate", "K1.FixedUpdate", "D2.FixedUpdate", "L0.Update", "K1.Update",
        "K1.LateUpdate"}},
      {"LKD",
       false,
       "FixedUpdate",
       {"L0.FixedUpdate", "K1.FixedUpdate", "K1.Update", "K1.LateUpdate"}},
      {"DDKL",
       true,
       "Update",
       {"L3.FixedUpdate", "K2.FixedUpdate", "D1.FixedUpdate", "D0.FixedUpdate", "L3.Update",
        "K2.Update", "K2.LateUpdate"}},
      {"DDKL",
       true,
       "LateUpdate",
       {"L3.FixedUpdate", "K2.FixedUpdate", "D1.FixedUpdate", "D0.FixedUpdate", "L3.Update",
        "K2.Update", "D1.Update", "D0.Update", "L3.LateUpdate", "K2.LateUpdate"}},
  };
  constexpr double frame = World::fixedDeltaTime;  // one fixed step a frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout + (c.reverse ? " reversed, " : ", ") + c.hook);
    World world;
    world.SetReverseOrder(c.reverse);
    // Makes the load tear down and activate inside the hook, while the pass over the behaviours is
    // still under way.
    world.SetLoadFrames(0);
    std::vector<std::string> journal;
    world.RegisterScene(
        "New", [&] { GameObject::Create("N")->AddComponent<FrameJournal>()->journal = &journal; });
    std::vector<FrameJournal*> all;
    world.LoadSceneNow("Hub", [&] {
      for (std::size_t i = 0; i < c.layout.size(); ++i) {
        // The name is the layout letter plus the position, such as "K1", which keeps the two D
        // objects of "DDKL" apart.
        auto* f = GameObject::Create(c.layout[i] + std::to_string(i))->AddComponent<FrameJournal>();
        f->journal = &journal;
        all.push_back(f);
      }
    });
    for (std::size_t i = 0; i < c.layout.size(); ++i)
      if (c.layout[i] == 'K') DontDestroyOnLoad(&all[i]->gameObject());
    // A first frame gets the Start phase out of the way. The load is armed only after it, so it
    // happens in the frame that is compared.
    world.Tick(frame);
    journal.clear();
    all[c.layout.find('L')]->loadFrom = c.hook;
    world.Tick(frame);
    EXPECT_EQ(journal, c.loadFrame);
    // The new scene starts in the next frame, beside the kept ones.
    journal.clear();
    world.Tick(frame);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "N.Update"), journal.end());
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "New");
  }
}

}  // namespace
