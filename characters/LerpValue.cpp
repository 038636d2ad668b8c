/*
 * Starts one coroutine per request that drives an IK solver's weight between 0 and 1. The typed
 * overloads go straight to StartFade, while the wiring entry points take a plain Behaviour and let
 * FadeSolver find the solver type first. The weight is computed from elapsed time alone, so a fade
 * ignores the weight the solver had when it began.
 */
#include "characters/LerpValue.h"

#include <algorithm>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ik/full_body_biped_ik.h"
#include "platform/ik/look_at_ik.h"

void LerpValue::Lerp(LookAtIK* solver) {
  StartFade(solver, true, "Lerp");
}

void LerpValue::Lerp(FullBodyBipedIK* solver) {
  StartFade(solver, true, "Lerp");
}

void LerpValue::Unlerp(LookAtIK* solver) {
  StartFade(solver, false, "Unlerp");
}

void LerpValue::Unlerp(FullBodyBipedIK* solver) {
  StartFade(solver, false, "Unlerp");
}

void LerpValue::LerpSolver(Behaviour* solver) {
  FadeSolver(solver, true, "Lerp");
}

void LerpValue::UnlerpSolver(Behaviour* solver) {
  FadeSolver(solver, false, "Unlerp");
}

void LerpValue::FadeSolver(Behaviour* solver, bool in, const char* operation) {
  if (auto* lookAt = dynamic_cast<LookAtIK*>(solver)) return StartFade(lookAt, in, operation);
  if (auto* body = dynamic_cast<FullBodyBipedIK*>(solver)) return StartFade(body, in, operation);
  // A null argument also ends here, since a dynamic cast of null yields null.
  _Vantle::LogSetUpError("LerpValue", operation,
                         "the argument is not a look-at or full-body solver");
}

template <class Solver>
void LerpValue::StartFade(Solver* solver, bool in, const char* operation) {
  if (!solver) {
    _Vantle::LogSetUpError("LerpValue", operation, "no solver given");
    return;
  }
  StartCoroutine(Fade(Ref<Solver>(solver), in));
}

template <class Solver>
Routine LerpValue::Fade(Ref<Solver> solver, bool in) {
  float t = 0;
  // A Duration of zero or less skips the loop: the weight is not written and the division below
  // never sees zero.
  while (t < Duration) {
    t += Time::deltaTime();
    const float share = std::clamp(t / Duration, 0.f, 1.f);
    // The solver may be destroyed while the fade runs.
    if (!solver) co_return;
    // Time is added before the write, so with Duration 0.5 and a first frame of 0.1 seconds the
    // weight starts at 0.2 fading in, or 0.8 fading out. The clamp makes the last write exactly 1
    // or 0.
    solver->weight = in ? share : 1.f - share;
    co_await NextFrame();
  }
}

void LerpValue::Describe(TypeInfo<LerpValue>& t) {
  // The scene names Lerp and Unlerp lead to the Solver variants, not to the overloads that share
  // those names.
  t.field("Duration", &LerpValue::Duration)
      .method<void(Behaviour*)>("Lerp", &LerpValue::LerpSolver)
      .method<void(Behaviour*)>("Unlerp", &LerpValue::UnlerpSolver);
}

REGISTER_TYPE(LerpValue);
