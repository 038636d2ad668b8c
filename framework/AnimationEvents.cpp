#include "framework/AnimationEvents.h"

namespace _Vantle {

void AnimationEvents::DescribeRecord(RecordInfo<AnimationEvents>& r) {
  r.field("EventCallBack", &AnimationEvents::EventCallBack)
      .event("OnEventCallBack", &AnimationEvents::OnEventCallBack)
      .label([](const AnimationEvents& row) {
        return "AnimationEvents \"" + row.EventCallBack + "\"";
      });
}

}  // namespace _Vantle
