/*
 * Start tests a stored integer that ChangeStatus writes: a nonzero status keeps later starts from
 * raising the event, and writing 0 brings it back.
 */
#include "levels/TutorialPrefCheck.h"

#include "platform/core.h"
#include "platform/persistence/preferences.h"

void TutorialPrefCheck::Start() {
  if (PlayerPrefs::GetInt(Pref, 0) == 0) IfFirstTime.Invoke();
}

void TutorialPrefCheck::ChangeStatus(int status) {
  PlayerPrefs::SetInt(Pref, status);
}

void TutorialPrefCheck::Describe(TypeInfo<TutorialPrefCheck>& t) {
  t.field("Pref", &TutorialPrefCheck::Pref)
      .event("IfFirstTime", &TutorialPrefCheck::IfFirstTime)
      .method<void(int)>("ChangeStatus", &TutorialPrefCheck::ChangeStatus);
}

REGISTER_TYPE(TutorialPrefCheck);
