/*
 * Holds the scripted answers to ad loads and deals them out one per load. The setters replace a
 * whole list and start it from its first outcome, while an empty list removes the entry, so the
 * next wider rule applies again. One mutex guards the default and both maps.
 */
#include "platform/ads_sdk/ad_script.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<AdFormat, std::string_view>, 6> kFormatNames{{
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::RewardedInterstitial, "rewardedInterstitial"},
    {AdFormat::AppOpen, "appOpen"},
    {AdFormat::Banner, "banner"},
    {AdFormat::MRec, "mrec"},
}};
}  // namespace

std::string_view AdFormatName(AdFormat format) {
  for (const auto& [f, name] : kFormatNames)
    if (f == format) return name;
  return "?";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (const auto& [f, n] : kFormatNames)
    if (n == name) return f;
  return std::nullopt;
}

// The position stops at the last outcome: a list of two gives the first, the second, then the
// second again. The list must not be empty, which the setters ensure, and the caller must hold the
// mutex.
AdOutcome AdScript::Sequence::Take() {
  const AdOutcome& o = outcomes[next];
  if (next + 1 < outcomes.size()) ++next;
  return o;
}

void AdScript::SetDefault(AdOutcome outcome) {
  std::lock_guard lock(m_mutex);
  m_default = std::move(outcome);
}

void AdScript::SetFormat(AdFormat format, std::vector<AdOutcome> outcomes) {
  std::lock_guard lock(m_mutex);
  if (outcomes.empty())
    m_formats.erase(format);
  else
    m_formats[format] = Sequence{std::move(outcomes)};
}

void AdScript::SetUnit(std::string unit, std::vector<AdOutcome> outcomes) {
  std::lock_guard lock(m_mutex);
  if (outcomes.empty())
    m_units.erase(unit);
  else
    m_units[std::move(unit)] = Sequence{std::move(outcomes)};
}

void AdScript::Reset() {
  std::lock_guard lock(m_mutex);
  m_default = AdOutcome{};
  m_formats.clear();
  m_units.clear();
}

AdOutcome AdScript::Next(AdFormat format, std::string_view unit) {
  std::lock_guard lock(m_mutex);
  // Only the list that answers moves on; a unit with its own list does not use up its format's
  // outcomes.
  if (auto it = m_units.find(unit); it != m_units.end()) return it->second.Take();
  if (auto it = m_formats.find(format); it != m_formats.end()) return it->second.Take();
  return m_default;
}
