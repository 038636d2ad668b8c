#pragma once
// What the consent SDK stand-in answers: the status an update finds, and the outcome of each
// form load and show, with the player's answer on a shown form.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/consent/consent_types.h"

// One answer of the SDK: after `delay` seconds of real time, an error or success.
struct ConsentStep {
  double delay = 0.1;
  std::optional<FormError> error;
};

// One show of the form: the player reads it for `delay` seconds and answers, unless it fails.
struct ConsentShowStep {
  double delay = 0.5;
  std::optional<FormError> error;
  ConsentAnswer answer = ConsentAnswer::Consent;
  // The status the answer leaves; still required when the form asks again later.
  ConsentStatus statusAfter = ConsentStatus::Obtained;
};

struct ConsentScript {
  // The status a successful update finds.
  ConsentStatus status = ConsentStatus::Required;
  ConsentStep update;
  // What CanRequestAds answers; unset: true once the status is not required or obtained. Set, it
  // stands for consent kept from an earlier session while a new one is required.
  std::optional<bool> canRequestAds;
  // Taken one per form load (a show of load-and-show counts as a load), the last one repeating;
  // empty: every load succeeds after the default delay.
  std::vector<ConsentStep> loads;
  // Taken one per show, the last one repeating; empty: the player consents after the default.
  std::vector<ConsentShowStep> shows;
};
