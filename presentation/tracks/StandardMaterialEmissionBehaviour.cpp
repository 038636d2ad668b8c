/*
 * Maps the members of the emission clip data to the names used in its record, which the clip nests
 * under its own template field.
 */
#include "presentation/tracks/StandardMaterialEmissionBehaviour.h"

#include "platform/core/field_codec_math.h"

namespace _Vantle {

void StandardMaterialEmissionBehaviour::DescribeRecord(
    RecordInfo<StandardMaterialEmissionBehaviour>& r) {
  r.field("materialIndex", &StandardMaterialEmissionBehaviour::materialIndex)
      .field("color", &StandardMaterialEmissionBehaviour::color)
      .field("materialIndicesMatch", &StandardMaterialEmissionBehaviour::materialIndicesMatch);
}

}  // namespace _Vantle
