#pragma once
// One frame's move of a group's opacity toward its target, shared by every fade in the game.
class CanvasGroup;

namespace _Vantle {

// Moves `group`'s alpha toward `target` by at most `maxDelta`, landing exactly on the target once
// it is within `maxDelta` (plus rounding slack), so a fade ends on the frame its speed predicts.
// A step of 0 or below (time stopped, no speed) leaves the alpha where it is.
void StepAlphaToward(CanvasGroup& group, float target, float maxDelta);

}  // namespace _Vantle
