#pragma once
// Clip data of a subtitle track: one timed line, its look and an optional background.
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/timeline/playable.h"
#include "platform/ui/sprite.h"

namespace _Vantle {

class SubtitleBehaviour : public PlayableBehaviour {
 public:
  Color color = Color::white();
  int fontSize = 14;
  std::string text;
  // None leaves the label's background as it is.
  Ref<Sprite> Background;

  static void DescribeRecord(RecordInfo<SubtitleBehaviour>& r);
};

}  // namespace _Vantle
