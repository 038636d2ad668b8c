/*
 * Looks up effectors and bend constraints by using the enum's number as an array index. The const
 * overloads do the work and the others forward to them.
 */
#include "platform/ik/full_body_biped_ik.h"

#include <string>

#include "platform/content/content_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

REGISTER_ENUM_NAMES(FullBodyBipedEffector);
REGISTER_ENUM_NAMES(FullBodyBipedChain);

const IKEffector& FullBodyBipedIK::GetEffector(FullBodyBipedEffector effector) const {
  const auto index = static_cast<std::size_t>(effector);
  // A negative value turns into a huge index, so one comparison catches both ends: 8 is the last
  // slot, while 9 and -1 fail.
  if (index < m_effectors.size()) return m_effectors[index];
  if (!m_loggedBadIndex) {
    // The flag is shared with GetBendConstraint, so a bad value in either silences both.
    m_loggedBadIndex = true;
    Log::Error("FullBodyBipedIK on \"" + gameObject().name + "\": no effector " +
               std::to_string(static_cast<int>(effector)));
  }
  // Reset at each bad lookup, so what a caller wrote into the scratch record is not read back by
  // the next one.
  m_scratchEffector = IKEffector{};
  return m_scratchEffector;
}

IKEffector& FullBodyBipedIK::GetEffector(FullBodyBipedEffector effector) {
  return const_cast<IKEffector&>(static_cast<const FullBodyBipedIK*>(this)->GetEffector(effector));
}

const IKBendConstraint& FullBodyBipedIK::GetBendConstraint(FullBodyBipedChain chain) const {
  const auto index = static_cast<std::size_t>(chain);
  if (index < m_bendConstraints.size()) return m_bendConstraints[index];
  if (!m_loggedBadIndex) {
    m_loggedBadIndex = true;
    Log::Error("FullBodyBipedIK on \"" + gameObject().name + "\": no limb chain " +
               std::to_string(static_cast<int>(chain)));
  }
  m_scratchBend = IKBendConstraint{};
  return m_scratchBend;
}

IKBendConstraint& FullBodyBipedIK::GetBendConstraint(FullBodyBipedChain chain) {
  return const_cast<IKBendConstraint&>(
      static_cast<const FullBodyBipedIK*>(this)->GetBendConstraint(chain));
}

void FullBodyBipedIK::Describe(TypeInfo<FullBodyBipedIK>& t) {
  t.field("weight", &FullBodyBipedIK::weight);
}

REGISTER_TYPE(FullBodyBipedIK);
