#include "framework/AnimationEventTriggers.h"

namespace _Vantle {

void AnimationEventTriggers::EventTrigger(std::string str) {
  for (const AnimationEvents& row : AnimationCallBacks) {
    if (row.EventCallBack != str) continue;
    // A copy: a listener may change the table while the list runs.
    const Event<> list = row.OnEventCallBack;
    list.Invoke();
    return;
  }
}

void AnimationEventTriggers::Describe(TypeInfo<AnimationEventTriggers>& t) {
  t.field("AnimationCallBacks", &AnimationEventTriggers::AnimationCallBacks)
      .method<void(std::string)>("EventTrigger", &AnimationEventTriggers::EventTrigger);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::AnimationEventTriggers, AnimationEventTriggers);
