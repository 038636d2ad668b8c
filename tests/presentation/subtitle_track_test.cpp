/*
 * Checks how the subtitle mixer turns weighted lines into one label's text, colour, size and
 * visibility, and into the sprite and tint of the image behind it. A table of hand-fed weights
 * pins down the blending arithmetic, and timelines written as content cover playing, stopping and
 * a misspelled field. The label starts with known defaults, which the mixer has to fall back to
 * between clips and give back when the graph stops.
 */
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/tracks/SubtitleMixerBehaviour.h"
#include "presentation/tracks/SubtitleTrack.h"
#include "support/expect_vector.h"
#include "track_stage.h"

namespace {

using _Vantle::SubtitleBehaviour;
using _Vantle::SubtitleMixerBehaviour;

// These defaults differ from the colours and sizes of the lines under test, so a value that was
// restored cannot be mistaken for one a clip wrote.
const Color kDefaultColor{0.5f, 0.5f, 0.5f, 1.f};
constexpr int kDefaultSize = 10;

class SubtitleTrackTest : public track_test::TrackStage {
 protected:
  // A line label under a background image, as the cut-scene canvas holds them.
  Text* MakeLabel(const char* name = "Line") {
    // The image sits on the label's parent, so hiding the label's object and disabling the image
    // are two separate effects that the tests can check apart.
    GameObject* panel = GameObject::Create("Panel");
    Image* image = panel->AddComponent<Image>();
    image->sprite = defaultSprite.get();
    GameObject* line = GameObject::Create(name, &panel->transform());
    Text* label = line->AddComponent<Text>();
    label->text("idle");
    label->fontSize = kDefaultSize;
    label->color = kDefaultColor;
    return label;
  }

  // A line without a background leaves the image's sprite and tint as they were, which the two
  // rounding cases rely on.
  static SubtitleBehaviour Line(const char* text, Color color, int size,
                                Sprite* background = nullptr) {
    SubtitleBehaviour line;
    line.text = text;
    line.color = color;
    line.fontSize = size;
    line.Background = background;
    return line;
  }

  // Sprites without a texture are enough here, since the tests compare them by pointer.
  std::unique_ptr<Sprite> defaultSprite = Sprite::Create(nullptr, Rect{});
  std::unique_ptr<Sprite> firstBackground = Sprite::Create(nullptr, Rect{});
};

// The blended channels are sums of float products, so they are compared within a small tolerance
// instead of exactly.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(SubtitleTrackTest, TheDominantClipShowsWithTheColourUpToItAndSizesBlendByWeight) {
  const Color first{0.5f, 1.f, 0.f, 1.f};
  const Color second{0.f, 0.5f, 1.f, 1.f};
  struct Case {
    const char* what;
    std::vector<SubtitleBehaviour> clips;
    // Weights per frame; the last frame is the one checked.
    std::vector<std::vector<float>> frames;
    std::string text;
    Color color;
    int fontSize;
    bool shown;
    bool imageEnabled;
    const Sprite* sprite;
    float imageAlpha;  // the background's: white at the weight of the clip that last set it
  };
  Stage("[]");
  Sprite* background = firstBackground.get();
  // Colours are summed from the first clip up to the leader. At 0.6/0.4 the first clip leads and
  // gives 0.6 x (0.5, 1, 0); at 0.4/0.6 the second leads, so green is 0.4 x 1 + 0.6 x 0.5 = 0.7.
  // Sizes blend over all the clips: 0.6 x 14 + 0.4 x 15 = 14.4. On equal weights the earlier clip
  // keeps the lead, which is why the 0.5/0.5 cases show "a" with half its colour.
  const std::vector<Case> cases = {
      {"the first clip leads a cross-fade",
       {Line("first", first, 14, background), Line("second", second, 15)},
       {{0.6f, 0.4f}},
       "first",
       {0.3f, 0.6f, 0.f, 0.6f},
       14,  // 14.4
       true,
       true,
       background,
       0.6f},
      {"the second clip leads it: the colour sums both, the alpha is the leader's",
       {Line("first", first, 14, background), Line("second", second, 15)},
       {{0.4f, 0.6f}},
       "second",
       {0.2f, 0.7f, 0.6f, 0.6f},
       15,  // 14.6
       true,
       true,  // the first clip's background, shown while it led
       background,
       0.4f},
      {"a single clip easing in shows at its weight, the default size filling the rest",
       {Line("first", first, 14, background)},
       {{0.3f}},
       "first",
       {0.15f, 0.3f, 0.f, 0.3f},
       11,  // 0.3 x 14 + 0.7 x 10 = 11.2
       true,
       true,
       background,
       0.3f},
      {"between clips the label falls back and hides",
       {Line("first", first, 14, background), Line("second", second, 15)},
       {{1.f, 0.f}, {0.f, 0.f}},
       "idle",
       first,  // the colour is left as the last line set it
       kDefaultSize,
       false,
       false,
       defaultSprite.get(),
       1.f},
      {"a size of 14.5 rounds to the even 14",
       {Line("a", first, 14), Line("b", first, 15)},
       {{0.5f, 0.5f}},
       "a",
       {0.25f, 0.5f, 0.f, 0.5f},
       14,
       true,
       true,
       defaultSprite.get(),
       1.f},
      {"a size of 15.5 rounds to the even 16",
       {Line("a", first, 15), Line("b", first, 16)},
       {{0.5f, 0.5f}},
       "a",
       {0.25f, 0.5f, 0.f, 0.5f},
       16,
       true,
       true,
       defaultSprite.get(),
       1.f},
  };
  // A new label and a new mixer per case keep the defaults remembered for one label out of the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text* label = MakeLabel();
    Image* image = label->GetComponentInParent<Image>();
    // The mixer takes pointers to clips it may change, so the constant case is copied first. The
    // copy must not grow once its addresses are in the data list.
    std::vector<SubtitleBehaviour> clips = c.clips;
    std::vector<PlayableBehaviour*> data;
    for (SubtitleBehaviour& clip : clips) data.push_back(&clip);
    SubtitleMixerBehaviour mixer;
    // One mixer runs all the frames of a case, so the second frame of the "between clips" case has
    // to undo what the first one wrote.
    for (const std::vector<float>& weights : c.frames) Mix(mixer, Inputs(data, weights), label);

    EXPECT_EQ(label->text(), c.text);
    ExpectColor(label->color, c.color);
    EXPECT_EQ(label->fontSize, c.fontSize);
    EXPECT_EQ(label->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(image->enabled(), c.imageEnabled);
    EXPECT_EQ(image->sprite.get(), c.sprite);
    ExpectColor(image->color, {1.f, 1.f, 1.f, c.imageAlpha});
  }
}

// Played from content: the label takes the line, and the graph's stop gives back its colour,
// size and text while its visibility stays as the last frame left it.
TEST_F(SubtitleTrackTest, AStopGivesTheLabelBackItsColourSizeAndText) {
  Text* label = nullptr;
  Stage(R"([{"type": "SubtitleTrack", "name": "Lines", "clips": [
      {"start": 1, "duration": 1, "fields": {"template":
        {"text": "Who goes there?", "fontSize": 20, "color": [1, 0, 0, 1]}}}]}])",
        [&] { label = MakeLabel(); });
  ASSERT_EQ(ContentErrorCount(), 0) << testing::PrintToString(log.Texts());
  Bind("Lines", label);
  director->Play();
  ShowAt(1.5);
  EXPECT_EQ(label->text(), "Who goes there?");
  EXPECT_EQ(label->fontSize, 20);
  ExpectColor(label->color, Color::red());

  ShowAt(0.5);  // before the clip
  EXPECT_EQ(label->text(), "idle");
  EXPECT_FALSE(label->gameObject().activeSelf());

  // The line is shown again so that the stop has a text, size and colour to undo; the frame before
  // the clip had already put the text back and hidden the label.
  ShowAt(1.5);
  director->Stop();
  EXPECT_EQ(label->text(), "idle");
  EXPECT_EQ(label->fontSize, kDefaultSize);
  ExpectColor(label->color, kDefaultColor);
  EXPECT_TRUE(label->gameObject().activeSelf());
}

// Content mistakes and missing set-up: one line each, never a crash.
TEST_F(SubtitleTrackTest, ABadFieldIsAContentErrorAndALabelWithoutImageIsLoggedOnce) {
  Stage(R"([{"type": "SubtitleTrack", "name": "Lines", "clips": [
      {"start": 0, "duration": 1, "fields": {"template": {"txt": "Hello"}}}]}])");
  EXPECT_EQ(ContentErrorCount(), 1);
  EXPECT_TRUE(log.Contains(R"(unknown field "txt")")) << testing::PrintToString(log.Texts());

  Text* bare = GameObject::Create("Bare")->AddComponent<Text>();
  SubtitleBehaviour line = Line("Hello", Color::white(), 14, firstBackground.get());
  SubtitleMixerBehaviour mixer;
  // The same mixer sees the label without an image in three frames and may log it once. Ending on
  // weight 1 shows that the text is still written after the label has been through a frame with no
  // line.
  for (float weight : {1.f, 0.f, 1.f}) {
    std::vector<PlayableBehaviour*> data{&line};
    Mix(mixer, Inputs(data, {weight}), bare);
  }
  EXPECT_EQ(bare->text(), "Hello");
  EXPECT_EQ(log.Count("no image on Bare"), 1u) << testing::PrintToString(log.Texts());
}

}  // namespace
