#pragma once
// The full-screen promo window: while it is up, game time and audio stand still and the network
// banners are hidden; its events run when it opens and a set delay after.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "services/InhouseAdBanners.h"

class InhouseAd : public Behaviour {
 public:
  // The time scale saved when the window opened, given back when it closes.
  float currentTimeScale = 1;
  // Seconds of real time between the window opening and DelayEvents.
  float delay = 0;
  Event<> OnEnableEvents;
  Event<> DelayEvents;

  void OnEnable() override;
  void OnDisable() override;

  // True pauses audio and game time; false resumes them.
  void PauseApp(bool state);

  static void Describe(TypeInfo<InhouseAd>& t);

 private:
  Routine RunDelayEvents();

  Coroutine m_delayed;
  InhouseAdBanners m_banners{"InhouseAd"};
};
