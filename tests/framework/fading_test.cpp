#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/FadeCall.h"
#include "framework/Fading.h"
#include "framework/GameManager.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

using namespace _Vantle;

namespace {

struct FadeScene : ::testing::Test {
  World world;
  Fading* fading = nullptr;
  CanvasGroup* cover = nullptr;
  FadeCall* call = nullptr;
  int fadeEnds = 0;

  void Build(bool fromGameManager = true, bool fadeOutOnLoad = false) {
    world.LoadSceneNow("Controller", [&] {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      GameObject* canvas = GameObject::Create("FadeCanvas");
      fading = canvas->AddComponent<Fading>();
      fading->InitFromGameManager = fromGameManager;
      fading->FadeOutOnLoad = fadeOutOnLoad;
      cover = GameObject::Create("Cover", &canvas->transform())->AddComponent<CanvasGroup>();
      cover->blocksRaycasts = false;
      cover->alpha(0.f);
      fading->Fader = cover;
      fading->OnFadeEnd.AddListener([this] { ++fadeEnds; });
      call = GameObject::Create("FadeCall")->AddComponent<FadeCall>();
    });
  }
  void SetUp() override { Build(); }
  void Frames(int n) { world.RunFrames(n); }
  float Alpha() const { return cover->alpha(); }
  bool Blocks() const { return cover->blocksRaycasts; }
};

TEST_F(FadeScene, AFullFadeBlocksInputUntilItArrivesThenRaisesItsEndAFrameLater) {
  fading->DoFading(FadingMode::FadeIn, 2.f, 0.f);
  EXPECT_TRUE(Blocks());
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(29);
  EXPECT_LT(Alpha(), 1.f);
  Frames(1);  // 0.5 s
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_TRUE(Blocks());
  EXPECT_EQ(fadeEnds, 0);
  Frames(1);
  EXPECT_EQ(fadeEnds, 1);
  EXPECT_FALSE(Blocks());
  Frames(30);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);  // the cover stays
  EXPECT_EQ(fadeEnds, 1);
}

TEST_F(FadeScene, AFullFadeWaitsInGameTimeAtItsStartOpacity) {
  fading->DoFading(FadingMode::FadeOut, 1.f, 1.f);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_TRUE(cover->gameObject().activeSelf());
  Frames(59);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  Frames(60);  // the wait ends at 1 s and the first step is taken in that frame
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  EXPECT_EQ(fadeEnds, 0);
  Frames(1);
  EXPECT_EQ(fadeEnds, 1);
  EXPECT_TRUE(cover->gameObject().activeSelf());
}

// The scene-bound uncover: opaque at once for a second of game time, clear a second later, even
// over a plain fade that was running.
TEST_F(FadeScene, DoFadingDoHoldsTheCoverASecondThenClearsItAndRaisesTheEnd) {
  fading->DoFadeOut(1.f);
  Frames(10);
  const MethodInfo* method =
      TypeRegistry::Get().Find("Fading")->FindMethod("DoFadingDo", ArgKind::None);
  ASSERT_NE(method, nullptr);
  method->invoke(*fading, Arg());
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_TRUE(Blocks());
  Frames(59);
  EXPECT_FLOAT_EQ(Alpha(), 1.f) << "the plain fade was stopped";
  Frames(30);
  EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(Blocks());
  Frames(30);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(1);
  EXPECT_EQ(fadeEnds, 1);
  EXPECT_FALSE(Blocks());
}

TEST_F(FadeScene, ASecondFullFadeRestartsFromItsOwnStartAndTheFirstNeverEnds) {
  struct Case {
    FadingMode first, second;
    float secondStart;
  };
  for (Case c : {Case{FadingMode::FadeOut, FadingMode::FadeIn, 0.f},
                 Case{FadingMode::FadeIn, FadingMode::FadeOut, 1.f},
                 Case{FadingMode::FadeIn, FadingMode::FadeIn, 0.f}}) {
    fadeEnds = 0;
    fading->DoFading(c.first, 1.f, 0.f);
    Frames(20);
    fading->DoFading(c.second, 1.f, 0.f);
    EXPECT_FLOAT_EQ(Alpha(), c.secondStart);
    EXPECT_TRUE(Blocks());
    Frames(62);
    EXPECT_FLOAT_EQ(Alpha(), static_cast<float>(c.second));
    EXPECT_EQ(fadeEnds, 1);
  }
}

TEST_F(FadeScene, PlainFadesMoveTheOpacityOnlyAndRunSideBySide) {
  Frames(1);
  for (bool blocking : {false, true}) {
    cover->blocksRaycasts = blocking;
    fading->DoFadeIn(1.f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f / 60.f);  // the first step is taken at once
    Frames(59);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    Frames(1);  // an arrived fade ends when it next looks
    fading->DoFadeOut(2.f);
    Frames(29);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    Frames(1);
    EXPECT_EQ(Blocks(), blocking);
  }
  EXPECT_EQ(fadeEnds, 0);
}

TEST_F(FadeScene, AFullFadeStopsPlainFades) {
  fading->DoFadeIn(1.f);
  Frames(10);
  fading->DoFading(FadingMode::FadeOut, 1.f, 5.f);
  Frames(60);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);  // held by the full fade's wait; nothing else moves it
  fading->DoFadeOut(1.f);         // a plain fade started later runs beside the full fade
  Frames(30);
  EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
}

TEST_F(FadeScene, FadeCallCoversHoldsAndUncoversWithoutTouchingInput) {
  call->Speed = 1.f;
  for (bool blocking : {false, true}) {
    cover->blocksRaycasts = blocking;
    call->Fade(2.f);
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_EQ(Blocks(), blocking);
    Frames(59);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    Frames(31);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    EXPECT_EQ(Blocks(), blocking);
    Frames(1);
  }
  EXPECT_EQ(fadeEnds, 0);
}

TEST_F(FadeScene, AFullFadeDuringAFadeCallHoldStopsTheCoverButNotTheUncover) {
  call->Speed = 1.f;
  call->Fade(2.f);
  Frames(30);
  fading->DoFading(FadingMode::FadeIn, 1.f, 10.f);  // holds the cover transparent for 10 s
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(89);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);  // the covering fade is gone
  Frames(1);                      // 2 s: the FadeCall still uncovers
  EXPECT_GT(Alpha(), 0.9f);
  Frames(12);
  const float uncovering = Alpha();
  EXPECT_LT(uncovering, 0.85f);

  fading->DoFading(FadingMode::FadeOut, 1.f, 10.f);  // stops the uncovering fade as well
  Frames(30);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
}

// With a hold shorter than the covering time the uncovering fade takes over, so the cover still
// ends transparent instead of both fades pulling at it.
TEST_F(FadeScene, AShortFadeCallHoldEndsTransparent) {
  call->Speed = 1.f;
  call->Fade(0.3f);
  Frames(17);
  EXPECT_NEAR(Alpha(), 0.28f, 0.01f);
  Frames(1);  // 0.3 s: the uncovering fade starts from opaque
  EXPECT_GT(Alpha(), 0.95f);
  Frames(60);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(10);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

TEST_F(FadeScene, ASpeedOfZeroNeverArrivesAndKeepsBlocking) {
  fading->DoFading(FadingMode::FadeIn, 0.f, 0.f);
  Frames(300);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  EXPECT_TRUE(Blocks());
  EXPECT_EQ(fadeEnds, 0);
  fading->DoFading(FadingMode::FadeIn, -1.f, 0.f);
  Frames(60);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

struct LoadFade : FadeScene, ::testing::WithParamInterface<bool> {
  void SetUp() override {}
};

// Registered or not, a level with FadeOutOnLoad starts behind an opaque cover for 1 s that then
// clears over 1 s.
TEST_P(LoadFade, UncoversTheLevelStart) {
  Build(GetParam(), true);
  Frames(1);  // the game manager and the fader start
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_TRUE(Blocks());
  Frames(59);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  Frames(60);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  Frames(1);
  EXPECT_EQ(fadeEnds, 1);
  EXPECT_FALSE(Blocks());
}

INSTANTIATE_TEST_SUITE_P(Fading, LoadFade, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Registered" : "OnItsOwn"; });

TEST_F(FadeScene, WithTheDefaultsNothingFadesByItself) {
  Frames(180);
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  EXPECT_FALSE(Blocks());
}

TEST(FadingSetUp, FadesWithoutACoverAreLoggedAndSkipped) {
  World world;
  auto* fading = GameObject::Create("Fading")->AddComponent<Fading>();
  auto* call = GameObject::Create("FadeCall")->AddComponent<FadeCall>();
  LogCapture log;
  fading->DoFading(FadingMode::FadeIn, 1.f, 0.f);
  fading->DoFadeIn(1.f);
  fading->DoFadeOut(1.f);
  call->Fade(0.5f);
  world.RunFrames(60);
  EXPECT_EQ(log.Count("Fading.DoFading: Fader is not set"), 1u);
  EXPECT_EQ(log.Count("Fading.DoFadeIn: Fader is not set"), 2u);  // one of them from FadeCall
  EXPECT_EQ(log.Count("Fading.DoFadeOut: Fader is not set"), 2u);
}

TEST(FadingSetUp, FadeCallWithoutAFadingIsLogged) {
  World world;
  auto* call = GameObject::Create("FadeCall")->AddComponent<FadeCall>();
  LogCapture log;
  call->Fade(1.f);
  EXPECT_EQ(log.Count("FadeCall.Fade: no Fading"), 1u);
}

const char* kFadeScene = R"({"objects": [
  {"id": "fader", "name": "Fader", "components": [
    {"type": "Fading", "fields": {"InitFromGameManager": false, "Fader": "#cover"}}]},
  {"id": "cover", "name": "Cover", "parent": "#fader", "components": [
    {"type": "CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": false}}]},
  {"id": "call", "name": "Call", "components": [{"type": "FadeCall", "fields": {"Speed": 2}}]},
  {"id": "go", "name": "Go", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#call", "component": "FadeCall", "method": "Fade", "arg": 1.5}]}}]}
]})";

TEST(FadingContent, ScenesPlaceTheFaderAndWireFadeCall) {
  World world;
  LogCapture log;
  world.LoadSceneNow("Fade", [&] {
    SceneReader(world, "scenes/Fade.json").Build(nlohmann::json::parse(kFadeScene));
  });
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
  CanvasGroup* cover = GameObject::Find("Cover")->GetComponent<CanvasGroup>();
  EXPECT_EQ(Fading::Instance()->Fader.get(), cover);

  GameObject::Find("Go")->GetComponent<Button>()->onClick.Invoke();
  world.RunFrames(30);  // covering at 2 per second
  EXPECT_FLOAT_EQ(cover->alpha(), 1.f);
  world.RunFrames(90);  // held until 1.5 s, then uncovered in 0.5 s
  EXPECT_FLOAT_EQ(cover->alpha(), 0.f);
}

}  // namespace
