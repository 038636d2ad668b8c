/*
 * Shows timed lines on a text label, with an optional background on an image at or above it. The
 * first frame with a label stores the label's own look; each frame then walks the clips in input
 * order, and the dominant one writes text, colour and background. When a gap outweighs the clips,
 * the label gets its default text back and is hidden. The graph's stop writes back the stored
 * values and makes the next play store them anew.
 */
#include "presentation/tracks/SubtitleMixerBehaviour.h"

#include "framework/SetUpError.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/tracks/SubtitleBehaviour.h"

namespace _Vantle {

namespace {

// Assigning only on change keeps a steady line from copying its text every frame.
void SetText(Text& label, const std::string& text) {
  if (label.text() != text) label.text(text);
}

}  // namespace

void SubtitleMixerBehaviour::ProcessFrame(Playable& playable, const FrameData&,
                                          Object* playerData) {
  m_TrackBinding = dynamic_cast<Text*>(playerData);
  Text* label = m_TrackBinding.get();
  if (!label) return;
  if (!m_FirstFrameHappened) RememberDefaults(*label);

  Color accumulated;  // red, green and blue only
  float fontSize = 0.f;
  float totalWeight = 0.f;
  float greatestWeight = 0.f;
  int activeCount = 0;
  for (int i = 0; i < playable.GetInputCount(); ++i) {
    const SubtitleBehaviour* clip = playable.GetInputBehaviour<SubtitleBehaviour>(i);
    if (!clip) continue;
    const float weight = playable.GetInputWeight(i);
    accumulated.r += weight * clip->color.r;
    accumulated.g += weight * clip->color.g;
    accumulated.b += weight * clip->color.b;
    fontSize += weight * static_cast<float>(clip->fontSize);
    totalWeight += weight;
    // ShowLine uses this as the alpha of both the text and the background, so it has to be set
    // before the call below.
    currentAlpha = weight;
    // The label carries the colour summed up to the dominant clip, and that clip's weight.
    if (weight > greatestWeight) {
      // Runs for each clip that beats those before it: with weights 0.3 and 0.7 both lines are
      // written and the second stays. On equal weights the earlier clip keeps the label.
      ShowLine(*label, accumulated, *clip);
      greatestWeight = weight;
    }
    if (!Mathf::Approximately(weight, 0.f)) ++activeCount;
  }

  // The label's own size fills the weight the clips leave free: a size 24 clip at weight 0.5 over
  // a default of 14 gives 12 + 7 = 19.
  label->fontSize =
      Mathf::RoundToInt(fontSize + static_cast<float>(m_DefaultFontSize) * (1.f - totalWeight));
  // A single clip easing in keeps its line however faint; otherwise a gap takes over.
  if (activeCount != 1 && 1.f - totalWeight > greatestWeight) ShowDefault(*label);
}

void SubtitleMixerBehaviour::OnGraphStop(Playable&) {
  if (Text* label = m_TrackBinding.get()) {
    label->color = m_DefaultColor;
    label->fontSize = m_DefaultFontSize;
    label->text(m_DefaultText);
  }
  m_FirstFrameHappened = false;
}

void SubtitleMixerBehaviour::RememberDefaults(Text& label) {
  m_DefaultColor = label.color;
  m_DefaultFontSize = label.fontSize;
  m_DefaultText = label.text();
  // Looked up directly and not through BackgroundImage, so a label without an image is not
  // reported at this point.
  if (const Image* image = label.GetComponentInParent<Image>()) m_DefaultSprite = image->sprite;
  m_FirstFrameHappened = true;
}

void SubtitleMixerBehaviour::ShowLine(Text& label, const Color& accumulated,
                                      const SubtitleBehaviour& clip) {
  // ShowDefault switches the object off during a gap, so a new line has to switch it on again.
  label.gameObject().SetActive(true);
  SetText(label, clip.text);
  label.color = Color(accumulated.r, accumulated.g, accumulated.b, currentAlpha);
  if (!clip.Background) return;
  Image* image = BackgroundImage(label);
  if (!image) return;
  image->enabled(true);
  image->color = Color(1.f, 1.f, 1.f, currentAlpha);
  image->sprite = clip.Background.get();
}

// Reached with no active clip, or when several are faint together: weights 0.2 and 0.3 leave a gap
// of 0.5, which beats 0.3.
void SubtitleMixerBehaviour::ShowDefault(Text& label) {
  SetText(label, m_DefaultText);
  if (Image* image = BackgroundImage(label)) {
    image->enabled(false);
    image->sprite = m_DefaultSprite.get();
  }
  label.gameObject().SetActive(false);
}

Image* SubtitleMixerBehaviour::BackgroundImage(Text& label) {
  Image* image = label.GetComponentInParent<Image>();
  if (!image && !m_reportedNoImage) {
    m_reportedNoImage = true;
    LogSetUpError("SubtitleMixerBehaviour", "ProcessFrame",
                  "no image on " + label.gameObject().name + " or above it for the background");
  }
  return image;
}

}  // namespace _Vantle
