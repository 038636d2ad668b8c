#include <gtest/gtest.h>

#include "platform/rendering/material.h"
#include "platform/rendering/mesh_renderer.h"
#include "presentation/tracks/StandardMaterialEmissionBehaviour.h"
#include "presentation/tracks/StandardMaterialEmissionMixerBehaviour.h"
#include "presentation/tracks/StandardMaterialEmissionTrack.h"
#include "track_stage.h"

namespace {

using _Vantle::StandardMaterialEmissionBehaviour;
using _Vantle::StandardMaterialEmissionMixerBehaviour;

const Color kOwnGlow{0.1f, 0.2f, 0.3f, 1.f};

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// A guard's body with two material slots; the second glows a little of its own.
class EmissionTrackTest : public track_test::TrackStage {
 protected:
  void MakeBody() {
    body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    skin = Material::Create("Skin");
    visor = Material::Create("Visor");
    visor->SetColor("_EmissionColor", kOwnGlow);
    body->sharedMaterials({skin, visor});
  }

  // A track on the visor slot: one clip of 2 s easing in over its first second.
  void StageVisorGlow() {
    Stage(R"([{"type": "StandardMaterialEmissionTrack", "name": "Glow", "clips": [
        {"start": 0, "duration": 2, "easeIn": 1, "fields": {"template":
          {"materialIndex": 1, "color": [2, 0, 0, 1]}}}]}])",
          [&] { MakeBody(); });
    ASSERT_EQ(ContentErrorCount(), 0) << testing::PrintToString(log.Texts());
    Bind("Glow", body);
    director->Play();
  }

  Renderer* body = nullptr;
  Material* skin = nullptr;
  Material* visor = nullptr;
};

TEST_F(EmissionTrackTest, TheClipsWeightScalesAllFourChannelsOnACopyOfTheIndexedSlotOnly) {
  StageVisorGlow();
  ShowAt(0.5);  // halfway up the ease: weight 0.5
  const std::vector<Material*> slots = body->sharedMaterials();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0], skin);
  ASSERT_NE(slots[1], visor);
  ASSERT_NE(slots[1], nullptr);
  ExpectColor(slots[1]->GetColor("_EmissionColor"), {1.f, 0.f, 0.f, 0.5f});
  ExpectColor(visor->GetColor("_EmissionColor"), kOwnGlow);

  ShowAt(1.5);
  ExpectColor(slots[1]->GetColor("_EmissionColor"), {2.f, 0.f, 0.f, 1.f});
  EXPECT_EQ(body->sharedMaterials()[1], slots[1]) << "one copy for the whole play";
}

// The copy is destroyed at the graph's stop; the renderer must not be left listing it.
TEST_F(EmissionTrackTest, AStopGivesTheRendererItsSharedMaterialBackBeforeTheCopyGoes) {
  StageVisorGlow();
  ShowAt(0.5);
  Ref<Material> copy = body->sharedMaterials()[1];
  ASSERT_NE(copy.get(), visor);

  director->Stop();
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(body->sharedMaterials(), (std::vector<Material*>{skin, visor}));
  ExpectColor(visor->GetColor("_EmissionColor"), kOwnGlow);

  // A second play makes a fresh copy from the shared material again.
  director->Play();
  ShowAt(0.5);
  ASSERT_NE(body->sharedMaterials()[1], visor);
  ExpectColor(body->sharedMaterials()[1]->GetColor("_EmissionColor"), {1.f, 0.f, 0.f, 0.5f});
}

// Tracks the mixer cannot apply leave the renderer as it was, for the whole play.
TEST_F(EmissionTrackTest, ClipsThatDisagreeOrASlotTheRendererLacksLeaveItUntouched) {
  struct Case {
    const char* what;
    std::vector<int> indices;
    bool indicesMatch;
    int logLines;
  };
  for (const Case& c : std::vector<Case>{{"clips on slots 0 and 1", {0, 1}, false, 0},
                                         {"a negative first slot", {-1, -1}, false, 0},
                                         {"a slot past the list", {5}, true, 1},
                                         {"a lone negative slot", {-1}, true, 1}}) {
    SCOPED_TRACE(c.what);
    Stage("[]", [&] { MakeBody(); });
    log.Clear();
    std::vector<StandardMaterialEmissionBehaviour> clips(c.indices.size());
    std::vector<PlayableBehaviour*> data;
    for (std::size_t i = 0; i < clips.size(); ++i) {
      clips[i].materialIndex = c.indices[i];
      clips[i].color = Color::red();
      data.push_back(&clips[i]);
    }
    const std::vector<PlayableInput> inputs = Inputs(data, std::vector<float>(clips.size(), 1.f));
    StandardMaterialEmissionMixerBehaviour mixer;
    StartGraph(mixer, inputs);
    for (int frame = 0; frame < 3; ++frame) Mix(mixer, inputs, body);

    EXPECT_EQ(body->sharedMaterials(), (std::vector<Material*>{skin, visor}));
    ExpectColor(visor->GetColor("_EmissionColor"), kOwnGlow);
    for (const StandardMaterialEmissionBehaviour& clip : clips)
      EXPECT_EQ(clip.materialIndicesMatch, c.indicesMatch);
    EXPECT_EQ(log.Count("has no material in slot"), static_cast<std::size_t>(c.logLines))
        << testing::PrintToString(log.Texts());
    StopGraph(mixer, inputs);  // nothing was copied, so nothing to give back
    EXPECT_EQ(body->sharedMaterials(), (std::vector<Material*>{skin, visor}));
  }
}

}  // namespace
