#pragma once
// One transition of a guard state: the condition, and the state to take when it holds or not.
#include "characters/AICondition.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace _Vantle {

class AIState;

struct AITransition {
  Ref<AICondition> Condition;
  Ref<AIState> TrueState;
  Ref<AIState> FalseState;

  static void DescribeRecord(RecordInfo<AITransition>& r);
};

}  // namespace _Vantle
