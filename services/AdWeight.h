#pragma once
// The weight of one promoted app and where it sat on the weight line at the last pick.
struct AdWeight {
  float m_ChanceWeight = 0;
  // The weight's share of the total, in percent; written at each pick, read by nothing.
  float m_ChancePercent = 0;
  float m_ChanceRangeFrom = 0;
  float m_ChanceRangeTo = 0;
};
