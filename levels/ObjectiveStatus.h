#pragma once
// One objective of a level: its id, its line of text and whether it is done.
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace _Vantle {

class ObjectiveUI;

struct ObjectiveStatus {
  // Records that share an id complete together.
  int m_ObjectiveID = 0;
  // The row's text and the row object's name.
  std::string m_Objective;
  // Set once completed; nothing clears it.
  bool StatusComplete = false;
  // Run-time: the row built for this record at the last rebuild; null before the first and once
  // the next rebuild has destroyed it.
  Ref<ObjectiveUI> m_ObjectiveUI;

  static void DescribeRecord(RecordInfo<ObjectiveStatus>& r) {
    r.field("m_ObjectiveID", &ObjectiveStatus::m_ObjectiveID)
        .field("m_Objective", &ObjectiveStatus::m_Objective)
        .field("StatusComplete", &ObjectiveStatus::StatusComplete);
  }
};

}  // namespace _Vantle
