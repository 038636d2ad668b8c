/*
 * Holds the current director and the cut-scene mode flag, and switches the systems that depend on
 * them. PlayFromTimelines stores a director, which the skip, pause and resume calls then act on.
 * Playing does not enter the mode by itself: isTimeLine does that, called by TimelineEvents as its
 * object goes on and off. Init must come before the first isTimeLine call, because it finds the
 * player's handler. Missing objects are logged once per kind of fault, and the steps that don't
 * need them still run.
 */
#include "presentation/TimelineManager.h"

#include <string>

#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "levels/UIManager.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_brain.h"
#include "platform/core.h"
#include "platform/ik/look_at_ik.h"
#include "platform/timeline/playable_director.h"
#include "platform/ui/button.h"
#include "presentation/CameraManager.h"
#include "presentation/TimelineHandler.h"

namespace _Vantle {

namespace {

// How far before its end a skipped cut-scene lands.
constexpr double kSkipLead = 0.1;

// Takes null, so callers can pass an unset button reference straight in.
void ShowButton(Button* button, bool show) {
  if (button) button->gameObject().SetActive(show);
}

}  // namespace

Ref<TimelineManager> TimelineManager::_Instance;

TimelineManager* TimelineManager::Instance() {
  return _Instance.get();
}

void TimelineManager::playableDirector(PlayableDirector* director) {
  m_playableDirector = Ref<PlayableDirector>(director);
}

void TimelineManager::Awake() {
  ClaimInstance(_Instance, this);
  JoinInitList(*this, "TimelineManager");
}

void TimelineManager::Start() {
  // With InitFromGameManager on, Start does nothing and Init is left to an outside caller.
  if (!InitFromGameManager) Init();
}

void TimelineManager::Init() {
  GameManager* gm = GameManager::Instance();
  Animator* player = gm ? gm->Player.get() : nullptr;
  if (!player) {
    SetUpError(Fault::NoGameManager, "Init",
               gm ? "the GameManager's Player is not set" : "no GameManager");
  } else {
    // Replaces a Player assigned earlier, even with null when the component is missing. Without a
    // live player this branch is not reached and the assigned one stays.
    Player = Ref<TimelineHandler>(player->GetComponent<TimelineHandler>());
    if (!Player)
      SetUpError(Fault::NoHandler, "Init", "no TimelineHandler on " + player->gameObject().name);
  }
  // Follows the Player lookup because FindLookAt searches below that handler.
  LIK = Ref<LookAtIK>(FindLookAt());
  // The skip buttons start hidden; a TimelineEvents with SkipAble on shows them.
  SkipButtonHandler(false);
}

void TimelineManager::SkipButtonHandler(bool skipable) {
  ShowButton(SkipButton.get(), skipable);
  ShowButton(OverallSkipButton.get(), skipable);
}

void TimelineManager::isTimeLine(bool status) {
  // Set first, because the handler's object can be switched off and on below, and hooks run by
  // that should read the new state.
  m_isTimelinePlaying = status;
  // Searched again: the player may have been rebuilt since Init.
  LIK = Ref<LookAtIK>(FindLookAt());
  if (LookAtIK* look = LIK.get()) look->enabled(!status);

  if (TimelineHandler* handler = Player.get())
    handler->IsTimeLine(status);
  else
    SetUpError(Fault::NoHandler, "isTimeLine", "no TimelineHandler for the player (Player)");

  // Each part is looked up on its own, so a missing handler or UIManager does not keep the camera
  // brain from being switched.
  if (UIManager* ui = UIManager::Instance())
    ui->Focus(status);
  else
    SetUpError(Fault::NoUIManager, "isTimeLine", "no UIManager");

  CameraManager* cameras = CameraManager::Instance();
  ::CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr;
  if (brain)
    brain->updateMethod = status ? ::CameraBrain::UpdateMethod::SmartUpdate
                                 : ::CameraBrain::UpdateMethod::FixedUpdate;
  else
    SetUpError(Fault::NoBrain, "isTimeLine",
               cameras ? "the CameraManager has no CameraBrain" : "no CameraManager");
}

void TimelineManager::PlayFromTimelines(PlayableDirector* m_Director) {
  if (!m_Director) {
    SetUpError(Fault::NoDirector, "PlayFromTimelines", "no director given; nothing is played");
    return;
  }
  // Stored before the director's object is activated, so hooks run by the activation already find
  // it through playableDirector().
  playableDirector(m_Director);
  // The director's object may be switched off in the scene, so it is activated before Play.
  m_Director->gameObject().SetActive(true);
  m_Director->Play();
  Button* skip = SkipButton.get();
  // Comes after Play, so a missing button costs the skip but not the cut-scene.
  if (!skip) {
    SetUpError(Fault::NoSkipButton, "PlayFromTimelines",
               "SkipButton is not set; no skip is offered");
    return;
  }
  // One code listener at a time, whatever was played before; the scene's entries stay.
  skip->onClick.RemoveAllListeners();
  // Only SkipButton is wired here; this class merely shows and hides OverallSkipButton.
  skip->onClick.AddListener(this, &TimelineManager::SkipCutscene);
}

void TimelineManager::SkipCutscene() {
  PlayableDirector* director = m_playableDirector.get();
  UIManager* ui = UIManager::Instance();
  if (!director || !ui) {
    // With both missing, the director is the one reported. Nothing has been changed at this point.
    SetUpError(director ? Fault::NoUIManager : Fault::NoDirector, "SkipCutscene",
               director ? "no UIManager" : "no cut-scene has been played; nothing to skip");
    return;
  }
  if (GameObject* fader = ui->FaderPanel.get()) fader->SetActive(true);
  ui->PressButton();
  // Jumps close to the end rather than stopping: a 12 s cut-scene goes to 11.9 s and plays on from
  // there.
  director->time(director->duration() - kSkipLead);
  // Stays true until TimelineEvents::OnDisable clears it.
  TimelineSkipped = true;
  if (GameObject* panel = TimelineSkipPanel.get()) panel->SetActive(false);
}

void TimelineManager::PauseTimeline() {
  // The director stays stored after its cut-scene ends, so this reaches the last one played until
  // another replaces it.
  if (PlayableDirector* director = m_playableDirector.get())
    director->Pause();
  else
    SetUpError(Fault::NoDirector, "PauseTimeline", "no cut-scene has been played");
}

void TimelineManager::ResumeTimeline() {
  if (PlayableDirector* director = m_playableDirector.get())
    director->Resume();
  else
    SetUpError(Fault::NoDirector, "ResumeTimeline", "no cut-scene has been played");
}

LookAtIK* TimelineManager::FindLookAt() const {
  const TimelineHandler* handler = Player.get();
  return handler ? handler->GetComponentInChildren<LookAtIK>() : nullptr;
}

void TimelineManager::SetUpError(Fault fault, std::string_view operation, std::string_view what) {
  // Bits are shared between methods and not cleared. If PauseTimeline reports NoDirector, bit 4 is
  // set, and a later SkipCutscene without a director returns without a log line.
  const auto bit = static_cast<std::size_t>(fault);
  if (m_logged.test(bit)) return;
  m_logged.set(bit);
  LogSetUpError("TimelineManager", operation, what);
}

void TimelineManager::Describe(TypeInfo<TimelineManager>& t) {
  t.field("InitFromGameManager", &TimelineManager::InitFromGameManager)
      .field("SkipButton", &TimelineManager::SkipButton)
      .field("OverallSkipButton", &TimelineManager::OverallSkipButton)
      .field("TimelineSkipPanel", &TimelineManager::TimelineSkipPanel)
      .field("TimelineSkipped", &TimelineManager::TimelineSkipped)
      .field("Player", &TimelineManager::Player)
      .field("LIK", &TimelineManager::LIK)
      .property("playableDirector",
                static_cast<PlayableDirector* (TimelineManager::*)() const>(
                    &TimelineManager::playableDirector),
                static_cast<void (TimelineManager::*)(PlayableDirector*)>(
                    &TimelineManager::playableDirector))
      .property("IsTimelinePlaying",
                static_cast<bool (TimelineManager::*)() const>(&TimelineManager::IsTimelinePlaying),
                static_cast<void (TimelineManager::*)(bool)>(&TimelineManager::IsTimelinePlaying))
      .method<void()>("Init", &TimelineManager::Init)
      .method<void(bool)>("SkipButtonHandler", &TimelineManager::SkipButtonHandler)
      .method<void(bool)>("isTimeLine", &TimelineManager::isTimeLine)
      .method<void(PlayableDirector*)>("PlayFromTimelines", &TimelineManager::PlayFromTimelines)
      .method<void()>("SkipCutscene", &TimelineManager::SkipCutscene)
      .method<void()>("PauseTimeline", &TimelineManager::PauseTimeline)
      .method<void()>("ResumeTimeline", &TimelineManager::ResumeTimeline);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::TimelineManager, TimelineManager);
