#pragma once
// Fades an IK solver's weight in (Lerp) or out (Unlerp) over Duration, one step a frame; bound to
// scene events.
#include "platform/core/behaviour.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class FullBodyBipedIK;
class LookAtIK;

class LerpValue : public Behaviour {
 public:
  float Duration = 0.5f;  // seconds

  void Lerp(LookAtIK* solver);
  void Lerp(FullBodyBipedIK* solver);
  void Unlerp(LookAtIK* solver);
  void Unlerp(FullBodyBipedIK* solver);
  // Wiring hands either solver as one object argument; these pick the overload by its type.
  void LerpSolver(Behaviour* solver);
  void UnlerpSolver(Behaviour* solver);

  static void Describe(TypeInfo<LerpValue>& t);

 private:
  // Overlapping fades on one solver are not prevented: each writes until it ends.
  template <class Solver>
  void StartFade(Solver* solver, bool in, const char* operation);
  void FadeSolver(Behaviour* solver, bool in, const char* operation);
  template <class Solver>
  Routine Fade(Ref<Solver> solver, bool in);
};
