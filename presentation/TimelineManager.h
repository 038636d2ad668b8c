#pragma once
// The cut-scene singleton: plays directors, offers the skip and switches cut-scene mode.
#include <bitset>
#include <cstddef>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class Button;
class LookAtIK;
class PlayableDirector;
class TimelineHandler;

namespace _Vantle {

// Cut-scene mode is the state between isTimeLine(true) and isTimeLine(false): the player's
// head look-at off, its model freed, the HUD focused and the brain on smart update.
class TimelineManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  Ref<Button> SkipButton;
  Ref<Button> OverallSkipButton;
  Ref<GameObject> TimelineSkipPanel;
  bool TimelineSkipped = false;
  Ref<TimelineHandler> Player;
  Ref<LookAtIK> LIK;

  // The stored instance only; there is no scene search.
  static TimelineManager* Instance();

  PlayableDirector* playableDirector() const { return m_playableDirector.get(); }
  void playableDirector(PlayableDirector* director);
  bool IsTimelinePlaying() const { return m_isTimelinePlaying; }
  void IsTimelinePlaying(bool value) { m_isTimelinePlaying = value; }

  void Awake() override;
  void Start() override;

  void Init();
  void SkipButtonHandler(bool skipable);
  void isTimeLine(bool status);
  void PlayFromTimelines(PlayableDirector* m_Director);
  // Leaves the last 0.1 s of the cut-scene to play, so its ending content still runs.
  void SkipCutscene();
  void PauseTimeline();
  void ResumeTimeline();

  static void Describe(TypeInfo<TimelineManager>& t);

 private:
  enum class Fault {
    NoGameManager,
    NoHandler,
    NoUIManager,
    NoBrain,
    NoDirector,
    NoSkipButton,
    Count
  };
  void SetUpError(Fault fault, std::string_view operation, std::string_view what);
  LookAtIK* FindLookAt() const;

  Ref<PlayableDirector> m_playableDirector;
  bool m_isTimelinePlaying = false;
  std::bitset<static_cast<std::size_t>(Fault::Count)> m_logged;

  static Ref<TimelineManager> _Instance;
};

}  // namespace _Vantle
