#include "framework/AlphaStep.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"

namespace _Vantle {

namespace {
// Summed frame steps miss a round target by float rounding; closer than this counts as there.
constexpr float kArrivalSlack = static_cast<float>(kTimeTolerance);
}  // namespace

void StepAlphaToward(CanvasGroup& group, float target, float maxDelta) {
  if (!(maxDelta > 0.f)) return;
  const float current = group.alpha();
  if (std::fabs(target - current) <= maxDelta + kArrivalSlack)
    group.alpha(target);
  else
    group.alpha(current + (target > current ? maxDelta : -maxDelta));
}

}  // namespace _Vantle
