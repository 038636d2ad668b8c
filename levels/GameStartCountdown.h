#pragma once
// Counts down in text ("Game Start in: 3" ... "0"), then hides itself and starts the game through
// its event list. Counts game time.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class Text;

class GameStartCountdown : public Behaviour {
 public:
  Event<> onStartGame;
  Ref<Text> countdownText;
  // Counted down in place, so it ends at -1.
  int countdownValue = 3;

  void Start() override;

  static void Describe(TypeInfo<GameStartCountdown>& t);

 private:
  Routine Countdown();
  bool m_missingTextLogged = false;
};
