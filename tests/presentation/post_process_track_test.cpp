/*
 * Checks how the post-process track picks one profile for a volume, first with a mixer fed weights
 * by hand and then with a timeline read from content. The fixture writes three profile assets into
 * the scratch content, and the tests compare the volume's profiles by pointer with what the asset
 * cache returns for the same path. A scene has to be staged before a mixer is run by hand, because
 * Mix throws while there is no director.
 */
#include <gtest/gtest.h>

#include "platform/rendering/post_process_volume.h"
#include "presentation/tracks/PostProcessBehaviour.h"
#include "presentation/tracks/PostProcessTrack.h"
#include "presentation/tracks/PostProcessTrackMixer.h"
#include "track_stage.h"

namespace {

using _Vantle::PostProcessBehaviour;
using _Vantle::PostProcessTrackMixer;

class PostProcessTrackTest : public track_test::TrackStage {
 protected:
  PostProcessTrackTest() {
    content.Write("assets/post/shared.json", R"({"type": "PostProcessProfile", "name": "shared"})");
    content.Write("assets/post/early.json", R"({"type": "PostProcessProfile", "name": "early"})");
    content.Write("assets/post/late.json", R"({"type": "PostProcessProfile", "name": "late"})");
  }

  // Loading a path again has to give the same object, or the pointer comparisons in the tests
  // could not hold.
  PostProcessProfile* Profile(const std::string& name) {
    return world.Service<AssetCache>().Load<PostProcessProfile>("assets/post/" + name + ".json");
  }

  // The shared profile is what activeProfile falls back to once the per-instance profile is null.
  PostProcessVolume* MakeVolume() {
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    volume->sharedProfile(Profile("shared"));
    return volume;
  }
};

// Profiles do not blend: the last clip in track order with any weight wins, whatever the weights.
TEST_F(PostProcessTrackTest, TheLastClipWithAPositiveWeightSetsTheProfile) {
  struct Case {
    std::vector<float> weights;
    const char* profile;  // the per-instance one; null falls back to the shared profile
  };
  Stage("[]");
  PostProcessBehaviour early;
  early.profile = Profile("early");
  PostProcessBehaviour late;
  late.profile = Profile("late");
  std::vector<PlayableBehaviour*> clips{&early, &late};
  // With weights 0.7 and 0.3 the later clip wins although it weighs less; with 1 and 0 it has no
  // weight, so the earlier one is taken.
  for (const Case& c : std::vector<Case>{{{0.7f, 0.3f}, "late"},
                                         {{0.3f, 0.7f}, "late"},
                                         {{1.f, 0.f}, "early"},
                                         {{0.f, 0.f}, nullptr}}) {
    SCOPED_TRACE(testing::PrintToString(c.weights));
    PostProcessVolume* volume = MakeVolume();
    volume->profile(Profile("early"));  // left from an earlier frame
    PostProcessTrackMixer mixer;
    Mix(mixer, Inputs(clips, c.weights), volume);
    // When both weights are zero the profile left on the volume has to be cleared to null; a mixer
    // that wrote nothing would leave "early" in place and fail here.
    EXPECT_EQ(volume->profile(), c.profile ? Profile(c.profile) : nullptr);
    EXPECT_EQ(volume->activeProfile(), Profile(c.profile ? c.profile : "shared"));
  }
}

// Played from content: the clip's Profile reaches the bound volume, and a track bound to an
// object without a volume does nothing.
TEST_F(PostProcessTrackTest, AClipFromContentSwapsTheBoundVolumesProfile) {
  PostProcessVolume* volume = nullptr;
  GameObject* plain = nullptr;
  Stage(R"([{"type": "PostProcessTrack", "name": "Grade", "clips": [
      {"start": 0, "duration": 2, "fields": {"Profile": "assets/post/late.json"}}]},
    {"type": "PostProcessTrack", "name": "Stray", "clips": [
      {"start": 0, "duration": 2, "fields": {"Profile": "assets/post/late.json"}}]}])",
        [&] {
          volume = MakeVolume();
          plain = GameObject::Create("Plain");
        });
  ASSERT_EQ(ContentErrorCount(), 0) << testing::PrintToString(log.Texts());
  Bind("Grade", volume);
  // Both tracks play in the same frame, so the check on the volume also covers a stray track
  // running beside it.
  Bind("Stray", plain);
  director->Play();
  ShowAt(1);
  EXPECT_EQ(volume->activeProfile(), Profile("late"));
}

}  // namespace
