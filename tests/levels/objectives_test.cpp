// The objectives panel: the banner, the rows built from a level's records, completion marks and
// the fade with the UI focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level_scenes.h"
#include "levels/ObjectiveStatus.h"
#include "levels/ObjectiveUI.h"
#include "levels/ObjectiveUIManager.h"
#include "levels/ObjectiveUISet.h"

using namespace level_test;
using _Vantle::ObjectiveStatus;
using _Vantle::ObjectiveUI;
using _Vantle::ObjectiveUIManager;
using _Vantle::ObjectiveUISet;

namespace {

// One step at 60 frames a second. Waits for the banner add it so that rounding in the summed frame
// times can't leave the check one frame short of the rebuild.
constexpr double kFrame = 1.0 / 60.0;

// Says which children a row template gets. The default is a complete row, and {.text = false}
// leaves out just the label, to reach the paths for a missing reference.
struct RowParts {
  bool text = true;
  bool image = true;
};

// A row template as content holds one: active, under an object that is never shown.
ObjectiveUI* RowTemplate(RowParts parts = {}) {
  // The inactive holder hides the template while the row itself stays active, so a copy placed
  // under the live container shows without being switched on.
  GameObject* holder = GameObject::Create("Templates");
  holder->SetActive(false);
  GameObject* row = Child("Row", holder);
  auto* ui = row->AddComponent<ObjectiveUI>();
  // A part left out leaves its reference null, and the row meets that when it is filled in.
  if (parts.text) ui->m_ObjectTxt = Child("Label", row)->AddComponent<Text>();
  if (parts.image) ui->m_CompleteImage = Child("Mark", row)->AddComponent<Image>();
  return ui;
}

// Wires the same parts as the content does, but in code. The fields are set right after
// AddComponent, before the panel's first frame, and ObjectiveUpdateTime keeps its default, so
// tests read it from the panel instead of assuming a number.
ObjectiveUIManager* BuildPanel(ObjectiveUI* rowTemplate) {
  GameObject* panel = GameObject::Create("ObjectivesPanel");
  auto* manager = panel->AddComponent<ObjectiveUIManager>();
  manager->m_ObjectiUIPrefab = rowTemplate;
  manager->ObjectiveContainer = &Child("Rows", panel)->transform();
  manager->ObjectGroup = panel->AddComponent<CanvasGroup>();
  manager->ObjectiveUpdatedObject = Child("Banner", panel);
  return manager;
}

// Texts are numbered by position, not by id: Records({1, 2, 2}) gives "Objective 0", "Objective 1"
// and "Objective 2", so rows that share an id can still be told apart.
std::vector<ObjectiveStatus> Records(const std::vector<int>& ids) {
  std::vector<ObjectiveStatus> records;
  for (int id : ids) {
    // The reference holds only until the next emplace_back, which may move the records. The new
    // record is already counted, so size() - 1 below is its own index.
    ObjectiveStatus& record = records.emplace_back();
    record.m_ObjectiveID = id;
    record.m_Objective = "Objective " + std::to_string(records.size() - 1);
  }
  return records;
}

// The gameplay stage with an objectives panel and a level's set of objectives.
struct Objectives : Stage {
  ObjectiveUIManager* panel = nullptr;
  ObjectiveUISet* set = nullptr;
  // How often the fixture's own set raised OnObjectiveUpdate. Other sets made inside a test need
  // their own counter.
  int updates = 0;

  void SetUp() override {
    Stage::SetUp();
    panel = BuildPanel(RowTemplate());
    set = GameObject::Create("LevelObjectives")->AddComponent<ObjectiveUISet>();
    // Id 2 appears twice on purpose: completing it has to reach both rows, not just the first
    // match.
    set->ObjectiveToSet = Records({1, 2, 2});
    set->OnObjectiveUpdate.AddListener([this] { ++updates; });
    // Runs the panel's first frame, which hides the banner, so each test begins with a panel that
    // has already started.
    world.Tick(kFrame);
  }

  // Needs a banner: with ObjectiveUpdatedObject unset this would dereference null, so the set-up
  // cases without one don't call it.
  bool BannerShown() const { return panel->ObjectiveUpdatedObject->activeSelf(); }
  std::size_t Rows() const { return panel->CurrentObjective.size(); }
  // The bounds-checked at() turns a missing row into an exception that fails the test, where
  // operator[] would read past the end.
  ObjectiveUI& Row(std::size_t i) const { return *panel->CurrentObjective.at(i); }
  // Set, then the banner's time.
  void ShowRows() {
    set->Set();
    world.RunFor(panel->ObjectiveUpdateTime + kFrame);
  }
  // Gives one flag for each row, in row order. Each row must have its mark, so this can't be used
  // with a template built with {.image = false}.
  std::vector<bool> Green() const {
    std::vector<bool> green;
    for (const Ref<ObjectiveUI>& row : panel->CurrentObjective)
      green.push_back(row->m_CompleteImage->color == Color::green());
    return green;
  }
};

TEST_F(Objectives, BannerShowsForTheUpdateTimeThenTheRowsReplaceIt) {
  EXPECT_FALSE(BannerShown()) << "hidden at start";
  set->Set();
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(panel->isUpdating);
  // The two waits land on either side of the deadline: 0.1 seconds before it the banner still
  // shows, and one frame after it the rows have taken its place.
  world.RunFor(panel->ObjectiveUpdateTime - 0.1);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Rows(), 0u) << "the panel is empty while the banner shows";
  world.RunFor(0.1 + kFrame);
  EXPECT_FALSE(BannerShown());
  EXPECT_FALSE(panel->isUpdating);
  ASSERT_EQ(Rows(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ObjectiveStatus& record = set->ObjectiveToSet[i];
    EXPECT_EQ(Row(i).ObjectiveID, record.m_ObjectiveID);
    EXPECT_EQ(Row(i).m_ObjectTxt->text(), record.m_Objective);
    EXPECT_EQ(Row(i).gameObject().name, record.m_Objective);
    EXPECT_EQ(Row(i).transform().parent(), panel->ObjectiveContainer.get());
    // The link runs both ways: the row carries the record's id and text, and the record points
    // back at the row built from it.
    EXPECT_EQ(record.m_ObjectiveUI.get(), &Row(i));
    EXPECT_EQ(Row(i).m_CompleteImage->color, Color::white());
  }
  // The event belongs to the call to Set. Building the rows later doesn't raise it a second time.
  EXPECT_EQ(updates, 1);
}

// A starting panel hides its banner. If Set ran before that first frame, hiding it unconditionally
// would wipe out a banner that was just asked for, so the start has to respect an update under
// way.
TEST_F(Objectives, ASetShownBeforeThePanelsFirstFrameKeepsItsBanner) {
  ObjectiveUIManager* fresh = BuildPanel(RowTemplate());
  // The started panel goes and the fresh one takes over before any tick, and the fixture's pointer
  // moves with it so that the helpers read the panel Set reaches.
  Destroy(panel->gameObject());
  panel = fresh;
  set->Set();
  world.Tick(kFrame);
  EXPECT_TRUE(BannerShown());
  world.RunFor(panel->ObjectiveUpdateTime);
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(Rows(), 3u);
}

TEST_F(Objectives, CompletingAnIdGreensEveryRowOfItAndAnUnknownIdChangesNothing) {
  ShowRows();
  // With ids 1, 2, 2 this paints the second and third rows. Id 7 below matches no record, so
  // neither the colours nor the StatusComplete flags move.
  set->ObjectiveStatusComplete(2);
  EXPECT_EQ(Green(), (std::vector<bool>{false, true, true}));
  set->ObjectiveStatusComplete(7);
  EXPECT_EQ(Green(), (std::vector<bool>{false, true, true}));
  std::vector<bool> marks;
  for (const ObjectiveStatus& r : set->ObjectiveToSet) marks.push_back(r.StatusComplete);
  EXPECT_EQ(marks, (std::vector<bool>{false, true, true}));
}

TEST_F(Objectives, CompletionDuringTheBannerComesUpGreenWhenTheRowsAreBuilt) {
  ShowRows();
  set->Set();
  // The old rows are gone at once; their records point at nothing live.
  EXPECT_EQ(Rows(), 0u);
  // The record's reference reads as empty once its row is destroyed, so code that completes an
  // objective in this gap has to cope with having no row.
  EXPECT_FALSE(set->ObjectiveToSet[1].m_ObjectiveUI);
  world.RunFor(1);
  // There is no row to paint yet. The call sets StatusComplete on both records with id 2, and the
  // rebuild colours the new rows from those flags.
  set->ObjectiveStatusComplete(2);
  EXPECT_TRUE(set->ObjectiveToSet[1].StatusComplete);
  EXPECT_TRUE(set->ObjectiveToSet[2].StatusComplete);
  world.RunFor(panel->ObjectiveUpdateTime);
  EXPECT_EQ(Green(), (std::vector<bool>{false, true, true}));
}

TEST_F(Objectives, ASetShownAgainKeepsItsMarks) {
  ShowRows();
  set->ObjectiveStatusComplete(1);
  // Set keeps StatusComplete as it was, so the first objective comes back green after the old rows
  // are thrown away.
  ShowRows();
  ASSERT_EQ(Rows(), 3u) << "the second rebuild starts from an empty panel";
  EXPECT_EQ(Green(), (std::vector<bool>{true, false, false}));
  // Destroyed objects may stay in the container until the end of a frame. The extra tick lets them
  // leave, so a count of 3 instead of 6 means the old rows are really gone.
  world.Tick(kFrame);
  EXPECT_EQ(panel->ObjectiveContainer->childCount(), 3);
}

TEST_F(Objectives, AnEmptySetShowsTheBannerThenAnEmptyPanel) {
  set->ObjectiveToSet.clear();
  set->Set();
  EXPECT_TRUE(BannerShown());
  world.RunFor(panel->ObjectiveUpdateTime + kFrame);
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(Rows(), 0u);
  EXPECT_EQ(panel->ObjectiveContainer->childCount(), 0);
}

TEST_F(Objectives, StoppedTimeHoldsTheRebuild) {
  Time::timeScale(0);
  set->Set();
  // The banner's wait counts game time, so ten seconds at time scale 0 use up none of it. The full
  // update time still has to pass after the scale returns to 1.
  world.RunFor(10);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(Rows(), 0u);
  Time::timeScale(1);
  world.RunFor(panel->ObjectiveUpdateTime - 0.1);
  EXPECT_EQ(Rows(), 0u);
  world.RunFor(0.1 + kFrame);
  EXPECT_EQ(Rows(), 3u);
}

TEST_F(Objectives, ANewSetDuringTheBannerReplacesTheWaitingOne) {
  auto* other = GameObject::Create("NextObjectives")->AddComponent<ObjectiveUISet>();
  other->ObjectiveToSet = Records({5});
  int otherUpdates = 0;
  other->OnObjectiveUpdate.AddListener([&] { ++otherUpdates; });
  set->Set();
  // The first set must still be waiting here, so the default update time has to be longer than
  // these 2 seconds.
  world.RunFor(2);
  other->Set();
  EXPECT_EQ(otherUpdates, 1);
  // This reaches one frame past the moment the first set was due. The banner is still up because
  // the second Set started the wait afresh; 2 more seconds complete that new wait.
  world.RunFor(panel->ObjectiveUpdateTime - 2 + kFrame);
  EXPECT_TRUE(BannerShown()) << "the banner starts its time again";
  EXPECT_EQ(Rows(), 0u);
  world.RunFor(2);
  ASSERT_EQ(Rows(), 1u);
  EXPECT_EQ(Row(0).ObjectiveID, 5);
  // The replaced set never gets rows, though its event was raised when it was shown, which is why
  // updates stays at 1.
  EXPECT_FALSE(set->ObjectiveToSet[0].m_ObjectiveUI);
  EXPECT_EQ(updates, 1);
}

TEST_F(Objectives, TheRebuildGoesOnWhenTheSetIsHiddenAndBuildsNothingWhenItIsDestroyed) {
  struct Case {
    const char* label;
    bool destroy;
    std::size_t rows;
  };
  // Both cases run against the same panel. The second starts with the three rows of the first
  // still there, so its 0 also shows that Set cleared them.
  for (const Case& c : {Case{"hidden", false, 3}, Case{"destroyed", true, 0}}) {
    SCOPED_TRACE(c.label);
    LogCapture log;
    auto* level = GameObject::Create("Level")->AddComponent<ObjectiveUISet>();
    level->ObjectiveToSet = Records({1, 2, 3});
    level->Set();
    // The level is hidden or destroyed one second into the banner. Hiding leaves the records
    // usable, so the rebuild finishes; destroying them leaves it nothing to read, so it logs a
    // line and only takes the banner down.
    world.RunFor(1);
    if (c.destroy)
      Destroy(level->gameObject());
    else
      level->gameObject().SetActive(false);
    world.RunFor(panel->ObjectiveUpdateTime);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(log.Count("the objectives were destroyed"), c.destroy ? 1u : 0u);
  }
}

TEST_F(Objectives, PanelFadesOutInHalfASecondWithFocusAndBackWhenItClears) {
  CanvasGroup& group = *panel->ObjectGroup;
  ui().Focus(true);
  // The fade lasts 30 frames: 15 bring alpha from 1 to 0.5 and the next 15 to 0. The 5 frames
  // after that check that it stops at 0 and doesn't go negative.
  world.RunFrames(15);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  world.RunFrames(15);
  EXPECT_EQ(group.alpha(), 0.f);
  world.RunFrames(5);
  EXPECT_EQ(group.alpha(), 0.f);
  ui().Focus(false);
  // After 29 of the 30 frames alpha is about 0.97. The last one must land on exactly 1, so the end
  // value is clamped, not left to rounding.
  world.RunFrames(29);
  EXPECT_LT(group.alpha(), 1.f);
  world.RunFrames(1);
  EXPECT_EQ(group.alpha(), 1.f);
}

TEST_F(Objectives, StoppedTimeHoldsTheFade) {
  ui().Focus(true);
  Time::timeScale(0);
  world.RunFrames(60);
  EXPECT_EQ(panel->ObjectGroup->alpha(), 1.f);
}

TEST_F(Objectives, SharedRecordsWithoutASetTakeTheSameRoad) {
  auto records = std::make_shared<std::vector<ObjectiveStatus>>(Records({4, 4}));
  Event<> onUpdate;
  int raised = 0;
  onUpdate.AddListener([&] { ++raised; });
  // Takes the records and event directly, with no ObjectiveUISet. The event is raised inside the
  // call, before the banner's wait.
  panel->SetObjectives(records, &onUpdate);
  EXPECT_EQ(raised, 1);
  (*records)[1].StatusComplete = true;
  // The flag was changed through the test's own pointer during the banner. The second row turns
  // green only because the panel reads the same vector at the rebuild and not an earlier copy.
  world.RunFor(panel->ObjectiveUpdateTime + kFrame);
  EXPECT_EQ(Green(), (std::vector<bool>{false, true}));
  EXPECT_EQ((*records)[0].m_ObjectiveUI.get(), &Row(0));
}

TEST_F(Objectives, ARowWithoutItsLabelStillTakesItsIdNameAndMark) {
  LogCapture log;
  panel->m_ObjectiUIPrefab = RowTemplate({.text = false});
  ShowRows();
  set->ObjectiveStatusComplete(2);
  ASSERT_EQ(Rows(), 3u);
  // Three rows are built, and completing id 2 paints two of them again. Logging on each paint
  // would give 5 lines, so 3 shows that it happens once for each row.
  EXPECT_EQ(log.Count("has no m_ObjectTxt"), 3u) << "once per row, also when painted again";
  EXPECT_EQ(Row(1).ObjectiveID, 2);
  EXPECT_EQ(Row(1).gameObject().name, "Objective 1");
  EXPECT_EQ(Green(), (std::vector<bool>{false, true, true}));
}

// ---- Set-up errors: one log line, that operation skipped, the rest of the panel goes on.

struct SetUpCase {
  const char* label;
  // A plain function pointer, so the lambdas in the table can't capture; what they change has to
  // come in through the two arguments.
  void (*breakIt)(ObjectiveUIManager&, ObjectiveUISet&);
  const char* line;
  std::size_t rows;
  // False where the banner can't come and go: there is no banner object, or the hidden panel
  // refuses the set before showing one. The banner checks are skipped then.
  bool bannerCycles;
};

class ObjectivesSetUp : public Objectives, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(ObjectivesSetUp, LogsOnceAndSkipsOnlyWhatItCannotDo) {
  const SetUpCase& c = GetParam();
  // The fault is put in after the fixture's first frame and before the log capture, so the counted
  // lines come from the steps below.
  c.breakIt(*panel, *set);
  LogCapture log;
  set->Set();
  world.RunFor(panel->ObjectiveUpdateTime + kFrame);
  // Drives a second paint of the rows with id 2, so a message logged on every paint would be
  // counted twice and fail the check.
  set->ObjectiveStatusComplete(2);
  EXPECT_EQ(log.Count(c.line), 1u);
  EXPECT_EQ(Rows(), c.rows);
  if (c.bannerCycles) {
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(panel->isUpdating);
  }
}

// Each row pairs one fault with what still works. Without a template or container no rows appear
// but the banner runs its course; without a banner all three rows are still built; a hidden panel
// does neither.
INSTANTIATE_TEST_SUITE_P(
    Faults, ObjectivesSetUp,
    ::testing::Values(
        SetUpCase{"template unset",
                  [](ObjectiveUIManager& p, ObjectiveUISet&) { p.m_ObjectiUIPrefab = nullptr; },
                  "ObjectiveUIManager.BuildRows: no m_ObjectiUIPrefab", 0, true},
        SetUpCase{"container unset",
                  [](ObjectiveUIManager& p, ObjectiveUISet&) { p.ObjectiveContainer = nullptr; },
                  "ObjectiveUIManager.BuildRows: no ObjectiveContainer", 0, true},
        SetUpCase{
            "banner unset",
            [](ObjectiveUIManager& p, ObjectiveUISet&) { p.ObjectiveUpdatedObject = nullptr; },
            "ObjectiveUIManager.ShowBanner: no ObjectiveUpdatedObject", 3, false},
        SetUpCase{"row without its label",
                  [](ObjectiveUIManager& p, ObjectiveUISet& s) {
                    p.m_ObjectiUIPrefab = RowTemplate({.text = false});
                    // One record, because the message comes once for each row and the test expects
                    // a single line. Its id is 2 so that the completion call reaches it.
                    s.ObjectiveToSet = Records({2});
                  },
                  "ObjectiveUI.Init: row 'Objective 0' has no m_ObjectTxt", 1, true},
        SetUpCase{"row without its mark",
                  [](ObjectiveUIManager& p, ObjectiveUISet& s) {
                    p.m_ObjectiUIPrefab = RowTemplate({.image = false});
                    s.ObjectiveToSet = Records({2});
                  },
                  "ObjectiveUI.Init: row 'Objective 0' has no m_CompleteImage", 1, true},
        SetUpCase{"panel hidden",
                  [](ObjectiveUIManager& p, ObjectiveUISet&) { p.gameObject().SetActive(false); },
                  "ObjectiveUIManager.SetObjectives: the panel is inactive", 0, false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "banner
      // unset" becomes "banner_unset".
      std::string name = info.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(ObjectivesAlone, WithoutAPanelOrAUIManagerNothingBreaks) {
  World world;
  LogCapture log;
  ObjectiveUISet* set = nullptr;
  world.LoadSceneNow("Bare", [&] {
    set = GameObject::Create("LevelObjectives")->AddComponent<ObjectiveUISet>();
    set->ObjectiveToSet = Records({1});
  });
  world.Tick(kFrame);
  int updates = 0;
  set->OnObjectiveUpdate.AddListener([&] { ++updates; });
  // With no panel to show the objectives, Set logs a line and returns without raising
  // OnObjectiveUpdate, so listeners aren't told of an update that never came up.
  set->Set();
  EXPECT_EQ(log.Count("ObjectiveUISet.Set: no ObjectiveUIManager"), 1u);
  EXPECT_EQ(updates, 0);

  // A panel added later is picked up by the next Set, so the failed lookup above isn't remembered.
  ObjectiveUIManager* panel = BuildPanel(RowTemplate());
  world.RunFrames(30);
  // Update runs in all 30 frames but reports the missing UIManager once. Alpha stays at 1 because
  // there is no focus to follow.
  EXPECT_EQ(log.Count("ObjectiveUIManager.Update: no UIManager"), 1u);
  EXPECT_EQ(panel->ObjectGroup->alpha(), 1.f);
  set->Set();
  world.RunFor(panel->ObjectiveUpdateTime + kFrame);
  EXPECT_EQ(panel->CurrentObjective.size(), 1u) << "the rows do not need the focus";
}

}  // namespace
