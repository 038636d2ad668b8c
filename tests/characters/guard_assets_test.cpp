/*
 * Writes a small set of guard assets to a temporary content folder, loads one of them through the
 * asset cache and checks how the references between them are resolved. The patrol and chase states
 * point at each other, so loading has to cope with a cycle. One test uses a complete set, the
 * other breaks a single reference and checks both the error and what survives. The folder must
 * exist before the World that reads it and is declared first, so it is also removed last.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "characters/AIState.h"
#include "characters/ChaseAction.h"
#include "characters/LookForPlayerCondition.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_errors.h"
#include "platform/core.h"

namespace {

// A content folder of guard assets in a temporary directory.
class GuardContent {
 public:
  GuardContent() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-guards-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    m_root = pattern;
  }
  ~GuardContent() {
    std::error_code ec;
    // The overload with an error code does not throw, which matters in a destructor: a failed
    // clean-up is ignored.
    std::filesystem::remove_all(m_root, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    auto file = m_root / "content" / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(file) << text;
  }
  WorldOptions Options() const {
    WorldOptions o;
    o.contentFolder = m_root / "content";
    return o;
  }

 private:
  std::filesystem::path m_root;
};

// Patrol goes to chase when its condition holds and to remain otherwise; chase goes to remain when
// its own holds and back to patrol otherwise. Only the chase condition's path varies, so a test
// can break one link inside the cycle.
void WriteStateGraph(const GuardContent& content, const std::string& chaseCondition) {
  content.Write("assets/guards/remain.json", R"({"type": "AIState"})");
  content.Write("assets/guards/chase_action.json",
                R"({"type": "ChaseAction", "fields": {"ChaseSpeed": 1.5}})");
  content.Write("assets/guards/look.json",
                R"({"type": "LookForPlayerCondition", "fields": {"viewRadius": 8}})");
  content.Write("assets/guards/patrol.json", R"({"type": "AIState", "name": "Patrol", "fields": {
      "Transitions": [{"Condition": "assets/guards/look.json",
                       "TrueState": "assets/guards/chase.json",
                       "FalseState": "assets/guards/remain.json"}]}})");
  content.Write("assets/guards/chase.json", R"({"type": "AIState", "name": "Chase", "fields": {
      "Actions": ["assets/guards/chase_action.json"],
      "Transitions": [{"Condition": ")" + chaseCondition +
                                                R"(",
                       "TrueState": "assets/guards/remain.json",
                       "FalseState": "assets/guards/patrol.json"}]}})");
}

TEST(GuardAssets, PatrolAndChaseReferenceEachOtherAndLoadAsOneSet) {
  GuardContent content;
  WriteStateGraph(content, "assets/guards/look.json");
  World world(content.Options());
  LogCapture log;
  // Only patrol is asked for by path; the other assets come in through its references.
  auto* patrol = world.Service<AssetCache>().Load<_Vantle::AIState>("assets/guards/patrol.json");
  ASSERT_NE(patrol, nullptr) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(ContentErrorCount(), 0) << ::testing::PrintToString(log.Texts());
  ASSERT_EQ(patrol->Transitions.size(), 1u);
  _Vantle::AIState* chase = patrol->Transitions[0].TrueState.get();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->name, "Chase");
  ASSERT_EQ(chase->Transitions.size(), 1u);
  // Comparing pointers shows that the way back leads to the very object being loaded, not to a
  // second copy.
  EXPECT_EQ(chase->Transitions[0].FalseState.get(), patrol);
  EXPECT_EQ(chase->Transitions[0].Condition.get(), patrol->Transitions[0].Condition.get())
      << "one condition asset, shared";
  ASSERT_EQ(chase->Actions.size(), 1u);
  auto* run = dynamic_cast<_Vantle::ChaseAction*>(chase->Actions[0].get());
  ASSERT_NE(run, nullptr);
  EXPECT_FLOAT_EQ(run->ChaseSpeed, 1.5f);
  auto* look =
      dynamic_cast<_Vantle::LookForPlayerCondition*>(chase->Transitions[0].Condition.get());
  ASSERT_NE(look, nullptr);
  EXPECT_FLOAT_EQ(look->viewRadius, 8.f);
  // look.json does not set this field, so it keeps the default from the class.
  EXPECT_EQ(look->DetectAnimationState, "Detect");
}

TEST(GuardAssets, ABadReferenceInsideTheCycleIsAContentErrorNamingTheFileAndKey) {
  GuardContent content;
  WriteStateGraph(content, "assets/guards/missing.json");
  World world(content.Options());
  LogCapture log;
  auto* patrol = world.Service<AssetCache>().Load<_Vantle::AIState>("assets/guards/patrol.json");
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(ContentErrorCount(), 1);
  // The message names chase.json, where the bad path is written, although patrol.json was
  // requested, and the outer field rather than the nested Condition.
  EXPECT_EQ(log.Count(R"(content/assets/guards/chase.json: field "Transitions")"), 1u)
      << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(log.Count("assets/guards/missing.json"), 1u) << ::testing::PrintToString(log.Texts());
  // The rest of the set still loads and links.
  _Vantle::AIState* chase = patrol->Transitions[0].TrueState.get();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(chase->Actions.size(), 1u);
}

}  // namespace
