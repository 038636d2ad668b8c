/*
 * Turns a scripted outcome into what an ad network would report. LoadFailure, ShowFailure and
 * Source fill what the script leaves open from the network's defaults, and PlayShow schedules the
 * callbacks of a show on the dispatcher.
 */
#include "platform/ads_sdk/ad_network.h"

AdNetwork::AdNetwork(World& world, DeliveryThread thread, NetworkDefaults defaults)
    : m_defaults(std::move(defaults)), m_dispatcher(world, thread) {}

AdFailure AdNetwork::LoadFailure(const AdOutcome& o) const {
  const bool noFill = o.result == LoadResult::NoFill;
  AdFailure f{noFill ? m_defaults.noFillCode : m_defaults.errorCode,
              noFill ? m_defaults.noFillMessage : m_defaults.errorMessage};
  // Code and message are replaced separately, so an outcome may bring its own code and keep the
  // default text.
  if (o.errorCode) f.code = *o.errorCode;
  if (!o.errorMessage.empty()) f.message = o.errorMessage;
  return f;
}

AdFailure AdNetwork::ShowFailure(const AdOutcome& o) const {
  AdFailure f{m_defaults.showErrorCode, m_defaults.showErrorMessage};
  if (o.showErrorCode) f.code = *o.showErrorCode;
  if (!o.showErrorMessage.empty()) f.message = o.showErrorMessage;
  return f;
}

std::string AdNetwork::Source(const AdOutcome& o) const {
  return o.network.empty() ? m_defaults.source : o.network;
}

void AdNetwork::PlayShow(const AdOutcome& o, bool rewarded, ShowSteps s) {
  if (o.showFails) {
    // The callback and the failure are copied into the closure, because s and o need not outlive
    // this call.
    if (s.failed) After(0, [failed = s.failed, f = ShowFailure(o)] { failed(f); });
    return;
  }
  if (s.opened) After(0, s.opened);
  if (s.impression) After(0, s.impression);
  if (o.clicked && s.clicked) After(0, s.clicked);
  if (o.paid != PaidReport::None && s.paid)
    After(0, [paid = s.paid, withValue = o.paid == PaidReport::Value] { paid(withValue); });
  if (rewarded && o.reward && s.reward) {
    // The reward is scheduled ahead of the close with the same delay, so only the order of these
    // calls sets the two apart.
    After(o.showDuration, s.reward);
    if (o.duplicateReward) After(o.showDuration, s.reward);
  }
  if (!o.neverCloses && s.closed) After(o.showDuration, s.closed);
}
