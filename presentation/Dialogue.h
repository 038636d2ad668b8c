#pragma once
// One line of a conversation: its text, an optional named action and an optional event list.
#include <string>

#include "platform/core/event.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace _Vantle {

class ActionTrigger;

struct Dialogue {
  std::string sentences;
  // Started with the line; none leaves the speaker as it is.
  Ref<ActionTrigger> Actions;
  Event<> TriggerEvents;

  static void DescribeRecord(RecordInfo<Dialogue>& r);
};

}  // namespace _Vantle
