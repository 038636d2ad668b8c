#pragma once
// A row of the scene table: the environment scene of one level. Rows are addressed by position;
// Index is only the designer's label.
#include <string>

#include "platform/core/field_codec.h"

struct SceneData {
  int Index = 0;
  std::string SceneName;

  static void DescribeRecord(RecordInfo<SceneData>& r) {
    r.field("Index", &SceneData::Index).field("SceneName", &SceneData::SceneName);
  }
};
