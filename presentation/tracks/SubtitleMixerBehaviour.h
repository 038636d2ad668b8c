#pragma once
// Mixes a subtitle track into its text label each frame: the dominant clip's line shows, sizes
// blend by weight, and with no clip in charge the label falls back to what it showed before.
#include <string>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/timeline/playable.h"
#include "platform/ui/sprite.h"

class Image;
class Text;

namespace _Vantle {

class SubtitleBehaviour;

class SubtitleMixerBehaviour : public PlayableBehaviour {
 public:
  void ProcessFrame(Playable& playable, const FrameData& frame, Object* playerData) override;
  // Gives the label back its colour, size and text (the background and visibility stay).
  void OnGraphStop(Playable& playable) override;

  // The weight of the input being mixed.
  float currentAlpha = 0.f;

 private:
  void RememberDefaults(Text& label);
  void ShowLine(Text& label, const Color& accumulated, const SubtitleBehaviour& clip);
  void ShowDefault(Text& label);
  // The image on the label's object or above it; logs once when there is none.
  Image* BackgroundImage(Text& label);

  Color m_DefaultColor;
  int m_DefaultFontSize = 0;
  std::string m_DefaultText;
  Ref<Sprite> m_DefaultSprite;
  Ref<Text> m_TrackBinding;
  bool m_FirstFrameHappened = false;
  bool m_reportedNoImage = false;
};

}  // namespace _Vantle
