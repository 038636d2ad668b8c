/*
 * Ties the names in a subtitle clip's record to its members; note that "Background" is the only
 * capitalised one.
 */
#include "presentation/tracks/SubtitleBehaviour.h"

#include "platform/core/field_codec_math.h"

namespace _Vantle {

void SubtitleBehaviour::DescribeRecord(RecordInfo<SubtitleBehaviour>& r) {
  r.field("color", &SubtitleBehaviour::color)
      .field("fontSize", &SubtitleBehaviour::fontSize)
      .field("text", &SubtitleBehaviour::text)
      .field("Background", &SubtitleBehaviour::Background);
}

}  // namespace _Vantle
