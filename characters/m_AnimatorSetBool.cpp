/*
 * Three state callbacks write to the same animator parameter, each with its own configured value,
 * so the latest callback decides what it holds.
 */
#include "characters/m_AnimatorSetBool.h"

#include "platform/animation/animator.h"

void m_AnimatorSetBool::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  animator.SetBool(BoolString, BoolEnterValue);
}

void m_AnimatorSetBool::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
  // Repeated on every update, so BoolEnterValue lasts only until the first one.
  animator.SetBool(BoolString, BoolUpdate);
}

void m_AnimatorSetBool::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
  animator.SetBool(BoolString, BoolExitValue);
}

void m_AnimatorSetBool::Describe(TypeInfo<m_AnimatorSetBool>& t) {
  t.field("BoolString", &m_AnimatorSetBool::BoolString)
      .field("BoolEnterValue", &m_AnimatorSetBool::BoolEnterValue)
      .field("BoolUpdate", &m_AnimatorSetBool::BoolUpdate)
      .field("BoolExitValue", &m_AnimatorSetBool::BoolExitValue);
}
REGISTER_TYPE(m_AnimatorSetBool);
