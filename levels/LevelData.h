#pragma once
// One row of a scene's level table: the level index and the level object that plays it.
#include "levels/Level.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace _Vantle {

struct LevelData {
  int LevelIndex = 0;
  Ref<Level> m_Level;

  static void DescribeRecord(RecordInfo<LevelData>& r) {
    r.field("LevelIndex", &LevelData::LevelIndex).field("m_Level", &LevelData::m_Level);
  }
};

}  // namespace _Vantle
