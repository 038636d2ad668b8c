/*
 * Writes a small content folder to disk, loads its scene as the program would, and checks that the
 * values in the JSON arrive in live components. SetUp writes the build list, a probe asset, an
 * animator controller and a scene that refers to both by path; the test then loads the scene, runs
 * one frame and reads the fields back. Field and type names in the JSON are matched as text, so
 * renaming a member without updating its registered name or this text breaks the load. TearDown
 * deletes the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "characters/CharacterController.h"
#include "characters/ControllerInputManager.h"
#include "characters/Grounder.h"
#include "characters/m_AnimatorExitBool.h"
#include "characters/m_AnimatorSetBool.h"
#include "framework/GameManager.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "platform/core.h"

namespace {

namespace fs = std::filesystem;

// A player placed from content files: the mover with its probe asset, the input, and a controller
// whose states carry the bool components by their registered names.
class PlayerContent : public ::testing::Test {
 protected:
  // The test name is part of the path so that tests in this fixture do not share files. The
  // fixture is constructed while its test is current, so the name is available to this
  // initializer.
  fs::path folder =
      fs::temp_directory_path() /
      ("mover_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void Write(const std::string& relative, const std::string& text) {
    // An output stream does not create missing directories, so the parent is made first. The
    // stream is a temporary and closes at the end of its statement, which puts the text on disk
    // before anything reads it.
    fs::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative) << text;
  }
  void SetUp() override {
    Write("build.json", R"({"scenes": ["Player"]})");
    // The two offsets check that a nested array becomes a list of vectors, with its order kept.
    Write("assets/probe.json", R"({"type": "Grounder", "name": "Feet", "fields": {
        "HandleRotation": true, "PositionSpeed": 12, "RotationSpeed": 4, "Debuging": true,
        "GroundCheckOffset": [[0, 0, 0.2], [0, 0, -0.2]]}})");
    // The state components are named by type inside the controller asset, so creating them goes
    // through registration by name, not through a direct reference from this test.
    Write("assets/hero.json", R"({"type": "RuntimeAnimatorController", "name": "Hero", "fields": {
        "parameters": [{"name": "Jumping", "type": "Bool"}, {"name": "Interacting", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "states": [
          {"name": "Idle", "behaviours": [
            {"type": "m_AnimatorSetBool", "fields": {"BoolString": "Jumping", "BoolUpdate": true}},
            {"type": "m_AnimatorExitBool", "fields": {"BoolString": "Interacting"}}]}]}]}})");
    // The masks are bit sets: 256 is 1 << 8, layer 8 alone, and 512 is layer 9 alone. The input
    // component names no character, so it has to find the mover on its own object.
    Write("scenes/Player.json", R"({"objects": [
        {"id": "gm", "components": [{"type": "GameManager"}]},
        {"id": "hero", "name": "Hero", "components": [
          {"type": "Rigidbody"},
          {"type": "Animator", "fields": {"runtimeAnimatorController": "assets/hero.json"}},
          {"type": "CharacterController", "fields": {
            "UseRootMotion": false, "m_RunMovementSpeed": {"min": 3, "max": 7},
            "ForwardMask": 512, "ForwarCastHeight": 0.6, "ForwarCastDistance": 0.8,
            "m_Grounder": "assets/probe.json", "m_JumpPower": 9, "GroundMask": 256}},
          {"type": "ControllerInputManager", "fields": {"CanControl": false}}]}]})");
  }
  // The world is local to the test body and is gone before this runs, so nothing loaded is still
  // using the folder.
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(PlayerContent, SceneFieldsReachTheMoverTheProbeAndTheStateComponents) {
  WorldOptions options;
  options.contentFolder = folder;
  World world(options);
  InstallContent(world);
  // Capturing starts before the load, so the last check covers both the loading and the first
  // frame.
  LogCapture log;
  // With zero load frames the asynchronous load completes inside the call, which allows isDone to
  // be checked without ticking.
  world.SetLoadFrames(0);
  auto op = SceneManager::LoadSceneAsync("Player");
  ASSERT_TRUE(op->isDone());
  ASSERT_TRUE(op->error().empty()) << op->error();
  // Links and parameters that are set at start or by a running state, such as the input's
  // character and the Jumping bool, are ready only after a frame.
  world.Tick(1 / 60.0);

  auto* mover = FindObjectOfType<_Vantle::CharacterController>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FALSE(mover->UseRootMotion);
  EXPECT_EQ(mover->m_RunMovementSpeed.min, 3.f);
  EXPECT_EQ(mover->m_RunMovementSpeed.max, 7.f);
  EXPECT_EQ(static_cast<int>(mover->ForwardMask), 512);
  EXPECT_EQ(static_cast<int>(mover->GroundMask), 256);
  // An exact comparison: the number read from the text has to convert to the same float as the
  // literal.
  EXPECT_EQ(mover->ForwarCastHeight, 0.6f);
  EXPECT_EQ(mover->m_JumpPower, 9.f);

  const _Vantle::Grounder* probe = mover->m_Grounder.get();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->HandleRotation);
  EXPECT_TRUE(probe->Debuging);
  EXPECT_EQ(probe->PositionSpeed, 12.f);
  ASSERT_EQ(probe->GroundCheckOffset.size(), 2u);
  EXPECT_EQ(probe->GroundCheckOffset[1], Vector3(0, 0, -0.2f));

  auto* input = FindObjectOfType<_Vantle::ControllerInputManager>();
  ASSERT_NE(input, nullptr);
  EXPECT_FALSE(input->CanControl);
  EXPECT_EQ(input->m_Character.get(), mover);

  auto* animator = mover->GetComponent<Animator>();
  ASSERT_NE(animator->GetBehaviour<m_AnimatorSetBool>(), nullptr);
  EXPECT_EQ(animator->GetBehaviour<m_AnimatorExitBool>()->BoolString, "Interacting");
  // The controller gives the parameter no default, so true here means that the state component ran
  // and was not merely created.
  EXPECT_TRUE(animator->GetBool("Jumping"));
  EXPECT_FALSE(log.Contains("There is No Grounder Assign To this Object"));
}

}  // namespace
