#pragma once
// Clip data of a material-emission track: the emission colour one material slot takes.
#include "platform/core/field_codec.h"
#include "platform/math/color.h"
#include "platform/timeline/playable.h"

namespace _Vantle {

class StandardMaterialEmissionBehaviour : public PlayableBehaviour {
 public:
  // Which material slot of the renderer.
  int materialIndex = 0;
  Color color = Color::clear();
  // Cleared by the mixer when the track's clips name different slots.
  bool materialIndicesMatch = true;

  static void DescribeRecord(RecordInfo<StandardMaterialEmissionBehaviour>& r);
};

}  // namespace _Vantle
