#pragma once
// One named event list that an animation event can raise.
#include <string>

#include "platform/core/event.h"
#include "platform/core/field_codec.h"

namespace _Vantle {

// One row of an animation-event table: an event name and the list it raises. Content writes a
// row as {"EventCallBack": "Open", "OnEventCallBack": [wiring entries]}.
struct AnimationEvents {
  std::string EventCallBack;
  Event<> OnEventCallBack;

  static void DescribeRecord(RecordInfo<AnimationEvents>& r);
};

}  // namespace _Vantle
