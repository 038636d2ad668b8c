/*
 * Writes the parameter named by BoolString on exit only, so whatever sets it to true has to do so
 * elsewhere.
 */
#include "characters/m_AnimatorExitBool.h"

#include "platform/animation/animator.h"

void m_AnimatorExitBool::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
  animator.SetBool(BoolString, false);
}

void m_AnimatorExitBool::Describe(TypeInfo<m_AnimatorExitBool>& t) {
  t.field("BoolString", &m_AnimatorExitBool::BoolString);
}
REGISTER_TYPE(m_AnimatorExitBool);
