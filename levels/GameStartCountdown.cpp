/*
 * Runs one coroutine from Start that shows the count, lowers it and finally raises the start
 * event.
 */
#include "levels/GameStartCountdown.h"

#include <string>

#include "framework/SetUpError.h"
#include "platform/core.h"
#include "platform/ui/text.h"

void GameStartCountdown::Start() {
  StartCoroutine(Countdown());
}

Routine GameStartCountdown::Countdown() {
  // Zero is shown too: from 3 there are four passes of 1.2 s, about 4.8 s. A negative value skips
  // the loop and starts at once.
  while (countdownValue >= 0) {
    co_await Seconds(1.f);
    if (countdownText) {
      countdownText->text("Game Start in: " + std::to_string(countdownValue));
    } else if (!m_missingTextLogged) {
      // The game must still start without its text.
      m_missingTextLogged = true;
      _Vantle::LogSetUpError("GameStartCountdown", "Countdown", "no countdownText; counting on");
    }
    co_await Seconds(0.2f);
    --countdownValue;
  }
  // No wait may come between these two lines, as hiding the object cancels its pending waits.
  gameObject().SetActive(false);
  onStartGame.Invoke();
}

void GameStartCountdown::Describe(TypeInfo<GameStartCountdown>& t) {
  t.event("onStartGame", &GameStartCountdown::onStartGame)
      .field("countdownText", &GameStartCountdown::countdownText)
      .field("countdownValue", &GameStartCountdown::countdownValue);
}

REGISTER_TYPE(GameStartCountdown);
