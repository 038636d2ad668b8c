#pragma once
// The dialogue box of the controller scene: shows one conversation at a time, types its lines
// and moves the camera to the conversation's focus camera and back.
#include <optional>
#include <queue>
#include <string>

#include "platform/camera/blend_definition.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "presentation/Dialogue.h"
#include "presentation/Dialogues.h"

class AudioClip;
class AudioSource;
class Image;
class Text;
class Tween;
class VirtualCamera;

namespace _Vantle {

class HumanoidBehavior;
class UIManager;

class DialogueManager : public Behaviour {
 public:
  bool InitFromGameManager = true;
  Ref<Text> nameText;
  Ref<Text> dialogueText;
  Ref<Image> m_CharacterImage;
  // The box's tweens: "IsOpen" opens it (played backwards to close), "IsClose" sets it closed.
  Ref<Tween> DialogueBox;
  Ref<GameObject> ContinueButton;
  std::queue<Dialogue> AllDialogues;
  bool isDialoging = false;
  Ref<VirtualCamera> Focus;
  Ref<AudioSource> _Audiosource;  // none: typing is silent
  Ref<AudioClip> TypingSFX;
  Ref<UIManager> UI;
  float filedOfView = 0.f;
  bool defaultState = false;
  Ref<HumanoidBehavior> m_Character;
  std::optional<Dialogues> currentDialogue;
  Coroutine AutoDialoguing;
  CameraBlendDefinition BlendModeStart;
  CameraBlendDefinition BlendModeEnd;

  // Searches the loaded scenes when the stored instance is gone.
  static DialogueManager* Instance();

  void Awake() override;
  void Start() override;

  void Init();
  // A conversation without a focus camera, speaker or text labels is refused with one log line.
  void StartDialogue(const Dialogues& dialogues);
  // The next line, or the end of the conversation when none is left. The continue button's click.
  void DisplayNextSentence();
  void Dialoging(bool IsDialoging);
  void EndDialogue();

  Routine TypeSentence(std::string sentence);
  // The line's own time: the next one comes this long after the line began.
  Routine AutoDialogue();

  static void Describe(TypeInfo<DialogueManager>& t);

 private:
  // The first missing piece a conversation needs, or null when it can be shown.
  const char* MissingForConversation(const Dialogues& dialogues) const;
  void ShowPortrait(const Dialogues& dialogues);
  void ShowContinueButton(bool show, const char* operation);
  void PlayBoxTweens(bool open);
  void SetBrainBlend(const CameraBlendDefinition& blend, const char* operation);
  void SetUIFocus(bool focus);
  void ReturnSpeakerToDefault();
  void TypingSound();
  // The focus camera of a conversation that another one replaced goes back to rest.
  static void PutAway(VirtualCamera& camera);
  // One log line per kind of gap in the manager's life, so a missing piece does not flood.
  void ReportOnce(bool& reported, const char* operation, const std::string& what);

  bool m_reportedNoButton = false;
  bool m_reportedNoBox = false;
  bool m_reportedNoPortrait = false;
  bool m_reportedNoBrain = false;
  bool m_reportedNoUI = false;
  bool m_reportedNoSpeaker = false;
  bool m_reportedNoSound = false;

  static Ref<DialogueManager> _Instance;
};

}  // namespace _Vantle
