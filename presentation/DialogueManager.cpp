/*
 * Runs a conversation as a queue of lines. StartDialogue checks and copies the record, switches
 * camera, HUD and box through Dialoging(true), fills the queue and calls DisplayNextSentence. That
 * method is the one way forward, shared by the continue button and the AutoDialogue timer: it
 * takes a line, starts its typing, action, events and a new timer, or ends the conversation when
 * the queue is empty. EndDialogue sets the return blend, undoes the switch and raises the end
 * event. Scene pieces can vanish between steps, so references are looked up again at use.
 */
#include "presentation/DialogueManager.h"

#include <string_view>

#include "characters/HumanoidBehavior.h"
#include "framework/ActionTrigger.h"
#include "framework/GameManager.h"
#include "framework/SetUpError.h"
#include "framework/SingletonAccess.h"
#include "levels/UIManager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_control.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "presentation/CameraManager.h"

namespace _Vantle {

namespace {

constexpr std::string_view kComponent = "DialogueManager";
// Above the default priority of 11 in CameraFocus, so a conversation's camera outranks a focus
// shot left at that value.
constexpr int kFocusPriority = 20;
constexpr int kRestPriority = 0;
constexpr double kTypingStep = 0.02;  // seconds per character
// Counted from the start of typing, so it also bounds the text: 5.0 / 0.02 allows at most 250
// characters before the line moves on.
constexpr double kLineTime = 5.0;     // seconds before a line moves on by itself
constexpr float kMinTypingPitch = 0.9f;
constexpr float kMaxTypingPitch = 1.2f;
constexpr const char* kOpenTweens = "IsOpen";
constexpr const char* kClosedTweens = "IsClose";

}  // namespace

Ref<DialogueManager> DialogueManager::_Instance;

DialogueManager* DialogueManager::Instance() {
  return InstanceWithSearch(_Instance);
}

void DialogueManager::Awake() {
  ClaimInstance(_Instance, this);
  JoinInitList(*this, "DialogueManager");
}

void DialogueManager::Start() {
  if (!InitFromGameManager) Init();
}

// Leaves the box closed, the button hidden and the queue empty, ready for StartDialogue.
void DialogueManager::Init() {
  AllDialogues = {};
  UI = Ref<UIManager>(UIManager::Instance());
  ShowContinueButton(false, "Init");
  _Audiosource = Ref<AudioSource>(GetComponent<AudioSource>());
  if (Tween* box = DialogueBox.get())
    box->RestartById(kClosedTweens);
  else
    ReportOnce(m_reportedNoBox, "Init", "DialogueBox is not set; the box does not move");
}

// Both refusals come before any state changes, so a rejected call leaves a running conversation as
// it was.
void DialogueManager::StartDialogue(const Dialogues& dialogues) {
  if (!dialogues.Focus) {
    Log::Error("There is No Focus For Dialogue");
    return;
  }
  if (const char* missing = MissingForConversation(dialogues)) {
    LogSetUpError(kComponent, "StartDialogue",
                  std::string(missing) + " is not set; the conversation is not shown");
    return;
  }
  // Only one conversation shows at a time: the one it replaces gives up its camera, or the
  // camera would stay on it after both have ended.
  VirtualCamera* previous = Focus.get();
  // A camera shared by both conversations is left on, since Dialoging(true) is about to set it up
  // again.
  if (isDialoging && previous && previous != dialogues.Focus.get()) PutAway(*previous);

  ShowContinueButton(true, "StartDialogue");
  BlendModeStart = dialogues.BlendModeStart;
  BlendModeEnd = dialogues.BlendModeEnd;
  m_Character = dialogues.Human;
  ShowPortrait(dialogues);

  // A copy: the trigger that holds the record may be destroyed while the conversation runs.
  currentDialogue = dialogues;
  // Focus and filedOfView must be set before Dialoging, which applies both to the camera.
  Focus = currentDialogue->Focus;
  filedOfView = currentDialogue->FiledOfview;
  defaultState = currentDialogue->AtEndDefaultState;
  Dialoging(true);

  // Checked above, but what Dialoging set off may have destroyed them since.
  if (Text* label = nameText.get())
    if (HumanoidBehavior* speaker = m_Character.get()) label->text(speaker->CharacterName);
  // Drops what the replaced conversation had left. The queue gets copies, so currentDialogue stays
  // whole for its end event.
  AllDialogues = {};
  for (const Dialogue& line : currentDialogue->dialogue) AllDialogues.push(line);
  SetBrainBlend(BlendModeStart, "StartDialogue");
  // The first line takes the same path as the later ones; a conversation with no lines therefore
  // ends here at once.
  DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
  ShowContinueButton(true, "DisplayNextSentence");
  // The end branch returns before StopAllCoroutines, so this is what keeps a pending timer from
  // ending the conversation a second time after a click.
  if (AutoDialoguing) StopCoroutine(AutoDialoguing);
  if (AllDialogues.empty()) {
    // Done before EndDialogue, whose end event may give the speaker something new to do.
    if (defaultState) ReturnSpeakerToDefault();
    EndDialogue();
    return;
  }
  // A line still typing stops where it stands.
  StopAllCoroutines();
  // Taken out of the queue first, because the action and events below may start another
  // conversation and replace the queue.
  const Dialogue line = std::move(AllDialogues.front());
  AllDialogues.pop();
  StartCoroutine(TypeSentence(line.sentences));
  if (ActionTrigger* action = line.Actions.get()) action->SetAction();
  line.TriggerEvents.Invoke();
  // Started after StopAllCoroutines, which would otherwise end it too. Each line gets a full five
  // seconds: a click at second 3 does not shorten the next one.
  AutoDialoguing = StartCoroutine(AutoDialogue());
}

// One switch for both directions. It does not touch the queue, the blend or the end event;
// StartDialogue and EndDialogue handle those around it.
void DialogueManager::Dialoging(bool IsDialoging) {
  isDialoging = IsDialoging;
  if (VirtualCamera* camera = Focus.get()) {
    camera->fieldOfView = filedOfView;
    camera->gameObject().SetActive(IsDialoging);
    // Raised to 20 the camera takes over the brain; at 0 the brain can go back to the player's
    // camera.
    camera->priority = IsDialoging ? kFocusPriority : kRestPriority;
  }
  SetUIFocus(IsDialoging);
  PlayBoxTweens(IsDialoging);
}

void DialogueManager::EndDialogue() {
  // Set before Dialoging(false) releases the camera, so the way back uses the end blend.
  SetBrainBlend(BlendModeEnd, "EndDialogue");
  ShowContinueButton(false, "EndDialogue");
  Dialoging(false);
  // Raised last, when isDialoging is already false. The record is empty if no conversation has
  // been started yet.
  if (currentDialogue) currentDialogue->DialogueEndEvent.Invoke();
}

// Takes the text by value because the routine outlives the local line in DisplayNextSentence. The
// label is rewritten with a growing prefix: "Hi" shows as "H", then 0.02 seconds later as "Hi".
Routine DialogueManager::TypeSentence(std::string sentence) {
  if (Text* text = dialogueText.get()) text->text("");
  std::string typed;
  // Whole characters: a character of several bytes is never shown in part.
  for (const RichTextToken& character : RichText::Tokenize(sentence, false)) {
    typed += character.text;
    Text* text = dialogueText.get();
    if (!text) co_return;  // the label went away mid-line
    text->text(typed);
    TypingSound();
    co_await Seconds(kTypingStep);
  }
  // Undoes the random pitch that TypingSound leaves on the source.
  if (AudioSource* source = _Audiosource.get()) source->pitch(1.f);
}

Routine DialogueManager::AutoDialogue() {
  co_await Seconds(kLineTime);
  // On the last line this finds the queue empty and closes the box, so three lines left alone run
  // for about 15 seconds.
  DisplayNextSentence();
}

// The focus camera is not covered here; StartDialogue tests it first with a message of its own.
const char* DialogueManager::MissingForConversation(const Dialogues& dialogues) const {
  if (!dialogues.Human) return "the speaker (Human)";
  if (!nameText) return "nameText";
  if (!dialogueText) return "dialogueText";
  return nullptr;
}

void DialogueManager::ShowPortrait(const Dialogues& dialogues) {
  Image* portrait = m_CharacterImage.get();
  if (!portrait) {
    ReportOnce(m_reportedNoPortrait, "StartDialogue",
               "m_CharacterImage is not set; no portrait is shown");
    return;
  }
  Sprite* sprite = dialogues.CharacterImage.get();
  // Hidden without a sprite, or the previous speaker's face would stay beside the new name.
  portrait->gameObject().SetActive(sprite != nullptr);
  if (sprite) portrait->sprite = Ref<Sprite>(sprite);
}

void DialogueManager::ShowContinueButton(bool show, const char* operation) {
  if (GameObject* button = ContinueButton.get())
    button->SetActive(show);
  else
    ReportOnce(m_reportedNoButton, operation, "ContinueButton is not set");
}

void DialogueManager::PlayBoxTweens(bool open) {
  Tween* box = DialogueBox.get();
  if (!box) {
    ReportOnce(m_reportedNoBox, "Dialoging", "DialogueBox is not set; the box does not move");
    return;
  }
  // Tweens still running on the box are completed first, so a quick open and close do not overlap.
  TweenControl::Complete(box->gameObject());
  if (open)
    box->RestartById(kOpenTweens);
  else
    box->PlayBackwardsById(kOpenTweens);
}

// Writes to the brain directly instead of through CameraManager::BlendModeChange, which logs a
// missing brain on each call; here it is reported once.
void DialogueManager::SetBrainBlend(const CameraBlendDefinition& blend, const char* operation) {
  CameraManager* cameras = CameraManager::Instance();
  if (::CameraBrain* brain = cameras ? cameras->CameraBrain.get() : nullptr) {
    brain->defaultBlend = blend;
    return;
  }
  ReportOnce(m_reportedNoBrain, operation,
             cameras ? "the CameraManager has no CameraBrain; the blend stays"
                     : "no CameraManager; the blend stays");
}

void DialogueManager::SetUIFocus(bool focus) {
  // Init may have run before the UIManager existed, so the lookup is repeated while the reference
  // is empty.
  if (!UI) UI = Ref<UIManager>(UIManager::Instance());
  if (UIManager* ui = UI.get())
    ui->Focus(focus);
  else
    ReportOnce(m_reportedNoUI, "Dialoging", "no UIManager; the HUD stays as it is");
}

void DialogueManager::ReturnSpeakerToDefault() {
  if (HumanoidBehavior* speaker = m_Character.get())
    speaker->SetDefaultState();
  else
    ReportOnce(m_reportedNoSpeaker, "DisplayNextSentence",
               "the speaker is gone; no default action at the end");
}

void DialogueManager::TypingSound() {
  AudioSource* source = _Audiosource.get();
  if (!source) return;
  source->pitch(Random::Range(kMinTypingPitch, kMaxTypingPitch));
  if (AudioClip* clip = TypingSFX.get())
    source->PlayOneShot(clip);
  else
    ReportOnce(m_reportedNoSound, "TypeSentence", "TypingSFX is not set; typing is silent");
}

// Leaves HUD and box alone, since the new conversation needs both open.
void DialogueManager::PutAway(VirtualCamera& camera) {
  camera.gameObject().SetActive(false);
  camera.priority = kRestPriority;
}

// The caller's flag marks the kind of gap, whatever the operation: a missing button logged by Init
// is not logged again by DisplayNextSentence.
void DialogueManager::ReportOnce(bool& reported, const char* operation, const std::string& what) {
  if (reported) return;
  reported = true;
  LogSetUpError(kComponent, operation, what);
}

// StartDialogue is not registered because it needs a whole Dialogues record; code calls it
// directly.
void DialogueManager::Describe(TypeInfo<DialogueManager>& t) {
  t.field("InitFromGameManager", &DialogueManager::InitFromGameManager)
      .field("nameText", &DialogueManager::nameText)
      .field("dialogueText", &DialogueManager::dialogueText)
      .field("m_CharacterImage", &DialogueManager::m_CharacterImage)
      .field("DialogueBox", &DialogueManager::DialogueBox)
      .field("ContinueButton", &DialogueManager::ContinueButton)
      .field("TypingSFX", &DialogueManager::TypingSFX)
      .method<void()>("Init", &DialogueManager::Init)
      .method<void()>("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
      .method<void(bool)>("Dialoging", &DialogueManager::Dialoging)
      .method<void()>("EndDialogue", &DialogueManager::EndDialogue);
}

}  // namespace _Vantle

REGISTER_TYPE_NAMED(_Vantle::DialogueManager, DialogueManager);
