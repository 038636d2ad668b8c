#pragma once
// Animator calls shared by the guard conditions.
#include <string_view>

class Animator;

namespace _Vantle {

// Cross-fades layer 0 to `state` over 0.1 of normalized time unless it is already current.
void CrossFadeUnlessCurrent(Animator* animator, std::string_view state);

}  // namespace _Vantle
