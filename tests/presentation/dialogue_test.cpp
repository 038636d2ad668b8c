// Conversations: the box opens on a focus camera, lines type with a sound and move on, the
// speaker acts and goes back to its default action, and the camera comes back at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/HumanoidBehavior.h"
#include "framework/ActionTrigger.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/math/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "presentation/DialogueManager.h"
#include "presentation/DialogueTrigger.h"
#include "presentation/camera_rig.h"

namespace {

using _Vantle::ActionTrigger;
using _Vantle::Dialogue;
using _Vantle::DialogueManager;
using _Vantle::Dialogues;
using _Vantle::HumanoidBehavior;
using Style = CameraBlendDefinition::Style;

// Frames of exactly one typing step, so each character lands on a frame of its own.
constexpr double kStep = 0.02;
// Slack for sums of frame times: 0.02 has no exact binary form, so without it RunTo could tick one
// frame past its target.
constexpr double kTolerance = 1e-6;

// The controller scene with a dialogue box, a speaker with a default and a line action, and a
// conversation on its own focus camera.
struct DialogueFixture : ::testing::Test {
  // Units pushed here come out in order as typing pitches. Random holds a bare pointer to it, so
  // TearDown must detach it before the fixture goes.
  ScriptedRandom random;
  World world;
  LogCapture log;
  camera_test::CameraRig rig;
  VirtualCamera* playerCamera = nullptr;
  VirtualCamera* focusCamera = nullptr;
  DialogueManager* manager = nullptr;
  Text* nameLabel = nullptr;
  Text* lineLabel = nullptr;
  Image* portrait = nullptr;
  Tween* openTween = nullptr;
  Tween* closeTween = nullptr;
  GameObject* continueButton = nullptr;
  AudioSource* voice = nullptr;
  AudioClip* typing = nullptr;
  HumanoidBehavior* speaker = nullptr;
  ActionTrigger* wave = nullptr;
  Dialogues talk;
  // Counts how often talk's end event is raised. Build sets it back to 0; a test that loops
  // without Build has to do so itself.
  int ends = 0;
  // Time at the last Start. Since and RunTo measure from it, so a second conversation restarts
  // their count.
  double startTime = 0;

  void SetUp() override {
    Random::SetSource(&random);
    Build();
  }
  void TearDown() override { Random::SetSource(nullptr); }

  // A fresh controller scene, for each case of a table.
  void Build() {
    // A new value also drops the listeners of an earlier Build; otherwise one end could be counted
    // twice.
    talk = Dialogues();
    ends = 0;
    rig.Load(world);
    // Stays active for the whole test. The focus camera wins over it while raised, and the brain
    // falls back to it once that camera is lowered.
    playerCamera = GameObject::Create("PlayerCamera")->AddComponent<VirtualCamera>();
    focusCamera = MakeCamera("MaraCamera");

    GameObject* box = GameObject::Create("DialogueBox");
    // Both tweens sit on the same object and drive the same scale in opposite directions, told
    // apart by id. The manager is handed just the opening one.
    openTween = AddBoxTween(*box, "IsOpen", 0.f, 1.f);
    closeTween = AddBoxTween(*box, "IsClose", 1.f, 0.f);
    GameObject* holder = GameObject::Create("DialogueManager");
    voice = holder->AddComponent<AudioSource>();
    voice->playOnAwake(false);
    manager = holder->AddComponent<DialogueManager>();
    // Leaves Init to the manager's own Start, which runs in the Tick at the end of Build.
    manager->InitFromGameManager = false;
    manager->DialogueBox = openTween;
    nameLabel = GameObject::Create("Name", &box->transform())->AddComponent<Text>();
    lineLabel = GameObject::Create("Line", &box->transform())->AddComponent<Text>();
    portrait = GameObject::Create("Portrait", &box->transform())->AddComponent<Image>();
    continueButton = GameObject::Create("Continue", &box->transform());
    typing = AudioClip::Create("type", 0.05f);
    manager->nameText = nameLabel;
    manager->dialogueText = lineLabel;
    manager->m_CharacterImage = portrait;
    manager->ContinueButton = continueButton;
    manager->TypingSFX = typing;

    speaker = MakeSpeaker("Mara");
    wave = MakeAction(*speaker, "Wave");

    talk.Human = speaker;
    talk.Focus = focusCamera;
    // The two blends differ in style so that a test can tell from the brain which one was written
    // last. The cut also puts the focus camera live after a single frame.
    talk.BlendModeStart = CameraBlendDefinition(Style::Cut, 0.f);
    talk.BlendModeEnd = CameraBlendDefinition(Style::Linear, 1.f);
    talk.DialogueEndEvent.AddListener([this] { ++ends; });
    world.Tick(kStep);  // Start: Init runs, the speaker takes its default action
  }

  static VirtualCamera* MakeCamera(const std::string& name) {
    auto* camera = GameObject::Create(name)->AddComponent<VirtualCamera>();
    // Off from the start, as a focus camera at rest, so an active one shows that a conversation
    // switched it on.
    camera->gameObject().SetActive(false);
    return camera;
  }
  static Tween* AddBoxTween(GameObject& box, const std::string& id, float from, float to) {
    auto* tween = box.AddComponent<Tween>();
    tween->id = id;
    tween->target = TweenTarget::Scale;
    tween->from = Vector3(from, from, from);
    tween->to = Vector3(to, to, to);
    tween->duration = 0.3f;
    return tween;
  }
  // A speaker whose default action is "Idle".
  static HumanoidBehavior* MakeSpeaker(const std::string& name) {
    GameObject* body = GameObject::Create(name);
    body->AddComponent<Animator>();
    auto* human = body->AddComponent<HumanoidBehavior>();
    human->CharacterName = name;
    human->DefaultAction = MakeAction(*human, "Idle");
    return human;
  }
  // Puts the action on a child of the speaker and points it back at the speaker. Nothing is
  // performed here; that takes SetAction, a line that carries the action, or the speaker's start
  // for its default.
  static ActionTrigger* MakeAction(HumanoidBehavior& human, const std::string& action) {
    auto* trigger = GameObject::Create(action, &human.transform())->AddComponent<ActionTrigger>();
    trigger->ActionToPerform = action;
    trigger->Behavior = &human;
    return trigger;
  }
  static Dialogue Line(std::string text, ActionTrigger* action = nullptr) {
    Dialogue line;
    line.sentences = std::move(text);
    line.Actions = action;
    return line;
  }

  // Notes the time before the call, because the first character is typed inside StartDialogue and
  // so belongs to second 0.
  void Start(const Dialogues& conversation) {
    startTime = Time::timeAsDouble();
    manager->StartDialogue(conversation);
  }
  void Start() { Start(talk); }
  double Since() const { return Time::timeAsDouble() - startTime; }
  // Frames of `dt` until `seconds` after the start.
  void RunTo(double seconds, double dt = kStep) {
    while (Since() < seconds - kTolerance) world.Tick(dt);
  }
  bool Open() const { return manager->isDialoging; }
  // Both halves matter: the object has to be active and its priority raised to 20. FocusAtRest
  // checks the opposite pair, inactive and 0.
  bool FocusOn(const VirtualCamera& camera) const {
    return camera.gameObject().activeSelf() && camera.priority == 20;
  }
  bool FocusAtRest(const VirtualCamera& camera) const {
    return !camera.gameObject().activeSelf() && camera.priority == 0;
  }
  // A reference to the brain's live setting, which a conversation overwrites. Copy it to compare
  // before and after.
  const CameraBlendDefinition& BrainBlend() const { return rig.brain->defaultBlend; }
  // The journal is shared by the audio sources and is not emptied by Build, so a test that counts
  // plays in several rounds clears it first.
  std::vector<float> TypingPitches() const {
    std::vector<float> pitches;
    for (const AudioPlay& play : AudioSource::Journal())
      if (play.clipName == "type") pitches.push_back(play.pitch);
    return pitches;
  }
};

TEST_F(DialogueFixture, InitLeavesTheBoxClosedWithoutItsContinueButton) {
  EXPECT_FALSE(continueButton->activeSelf());
  // Init ran one frame of 0.02 s ago and the tween lasts 0.3 s, so it is still under way here.
  EXPECT_TRUE(closeTween->isPlaying()) << "the closed look is played";
  EXPECT_FALSE(openTween->isPlaying());
  // The fixture sets neither the audio source nor the UI on the manager; both were looked up by
  // the manager itself.
  EXPECT_EQ(manager->_Audiosource.get(), voice);
  EXPECT_EQ(manager->UI.get(), rig.ui);
  EXPECT_EQ(speaker->ActionPerforming, "Idle");
}

TEST_F(DialogueFixture, AConversationOpensOnItsFocusCameraWithTheSpeaker) {
  // The test keeps ownership of the sprite while talk and the portrait refer to it, so it has to
  // outlive both Start calls.
  std::unique_ptr<Sprite> owned = Sprite::Create(nullptr, Rect());
  Sprite* face = owned.get();
  talk.CharacterImage = face;
  talk.FiledOfview = 30;
  talk.dialogue = {Line("Hello")};
  // Switched off first, so that finding it active below proves the conversation turned it on.
  portrait->gameObject().SetActive(false);
  Start();

  EXPECT_TRUE(Open());
  EXPECT_TRUE(FocusOn(*focusCamera));
  EXPECT_FLOAT_EQ(focusCamera->fieldOfView, 30);
  EXPECT_TRUE(rig.ui->isFocus) << "the HUD is hidden";
  EXPECT_TRUE(continueButton->activeSelf());
  EXPECT_EQ(nameLabel->text(), "Mara");
  EXPECT_TRUE(portrait->gameObject().activeSelf());
  EXPECT_EQ(portrait->sprite.get(), face);
  EXPECT_EQ(BrainBlend().style, Style::Cut);
  EXPECT_TRUE(openTween->isPlaying());
  EXPECT_FALSE(openTween->isBackwards());
  // The closing tween from Init was still running. Left alone, it would write the same scale as
  // the opening tween.
  EXPECT_TRUE(closeTween->isComplete()) << "running box tweens are completed first";
  // The brain picks its live camera during a frame, so the raised priority shows there after a
  // tick and not right after Start.
  world.Tick(kStep);
  EXPECT_EQ(rig.brain->ActiveVirtualCamera(), focusCamera);

  // Without a portrait of its own the next conversation hides the image.
  talk.CharacterImage = nullptr;
  // Starts over while the first conversation is still open, so the old portrait has to be hidden
  // by the new start and not by an end.
  Start();
  EXPECT_FALSE(portrait->gameObject().activeSelf());
}

// With no lines, Start opens the conversation, finds nothing to show and runs the whole ending
// before it returns, so the checks need no tick.
TEST_F(DialogueFixture, AnEmptyConversationOpensAndClosesWithinTheOneCall) {
  struct Case {
    bool atEndDefaultState;
    const char* actionAfter;
  };
  for (Case c : {Case{true, "Idle"}, Case{false, "Wave"}}) {
    SCOPED_TRACE(c.atEndDefaultState);
    // Moves the speaker away from "Idle" first. Without this the true case would pass even if the
    // end did not restore the default action.
    wave->SetAction();
    ends = 0;
    talk.AtEndDefaultState = c.atEndDefaultState;
    Start();

    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(FocusAtRest(*focusCamera));
    EXPECT_FALSE(rig.ui->isFocus);
    EXPECT_FALSE(continueButton->activeSelf());
    EXPECT_EQ(BrainBlend().style, Style::Linear) << "the way-back blend";
    // The end plays the opening tween in reverse; the separate closing tween is the one Init uses.
    EXPECT_TRUE(openTween->isBackwards()) << "the box closes";
    EXPECT_EQ(speaker->ActionPerforming, c.actionAfter);
    // Longer than the 5 s a line stays up, so a leftover auto-advance would have time to raise the
    // end event again.
    world.RunFor(6);
    EXPECT_EQ(ends, 1) << "nothing is left running";
  }
}

TEST_F(DialogueFixture, AConversationThatCannotBeShownIsRefusedWithOneLogLine) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* logged;
  };
  // The lambdas reach manager and talk through the fixture, so each one acts on the objects of the
  // Build that runs just before it, not on those present when the table was made.
  const Case cases[] = {
      {"no focus camera", [&] { talk.Focus = nullptr; }, "There is No Focus For Dialogue"},
      {"no speaker", [&] { talk.Human = nullptr; }, "the speaker (Human) is not set"},
      {"no name label", [&] { manager->nameText = nullptr; }, "nameText is not set"},
      {"no line label", [&] { manager->dialogueText = nullptr; }, "dialogueText is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    talk.dialogue = {Line("Hello")};
    c.breakIt();
    // Cleared after Build so that the single expected line can come from nothing but the refused
    // start.
    log.Clear();
    // A copy, since BrainBlend returns a reference and would otherwise be compared with itself.
    const CameraBlendDefinition blendBefore = BrainBlend();
    Start();
    world.RunFor(6);

    EXPECT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Count(c.logged), 1u);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(focusCamera->gameObject().activeSelf());
    EXPECT_FALSE(rig.ui->isFocus);
    EXPECT_FALSE(continueButton->activeSelf());
    // The labels are read through the fixture's own pointers, so they can be checked even in the
    // cases where the manager's reference was cleared.
    EXPECT_EQ(nameLabel->text(), "");
    EXPECT_EQ(lineLabel->text(), "");
    EXPECT_EQ(BrainBlend().style, blendBefore.style);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(TypingPitches().empty());
  }
}

// A unit u becomes the pitch 0.9 + 0.3 * u, so 0, 1 and 0.5 give 0.9, 1.2 and 1.05.
TEST_F(DialogueFixture, LinesTypeOneWholeCharacterPerStepWithARandomPitch) {
  // Units of the random source: the low end, the high end, the middle.
  const std::vector<double> units = {0, 1, 0.5};
  const std::vector<float> pitches = {0.9f, 1.2f, 1.05f};
  // The middle character takes two bytes in UTF-8. Stepping by bytes would give four texts, one of
  // them ending in half a character.
  const std::vector<std::string> typed = {"H", "H\xC3\xA9", "H\xC3\xA9!"};
  // At half the step two frames pass per character, yet the characters must still come 0.02 s
  // apart: typing follows time, not the frame count.
  for (double dt : {kStep, kStep / 2}) {
    SCOPED_TRACE(dt);
    Build();
    AudioSource::ClearJournal();
    for (double u : units) random.PushUnit(u);
    talk.dialogue = {Line("H\xC3\xA9!")};
    Start();

    // The first character is already shown when Start returns, so the record begins with it, at
    // time 0.
    std::vector<std::string> shown = {lineLabel->text()};
    std::vector<double> at = {Since()};
    while (Since() < 1) {
      world.Tick(dt);
      // Frames that change nothing are skipped, which leaves one entry per typed character with
      // the time it appeared.
      if (lineLabel->text() == shown.back()) continue;
      shown.push_back(lineLabel->text());
      at.push_back(Since());
    }
    EXPECT_EQ(shown, typed);
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], kStep * i, kTolerance);

    const std::vector<float> played = TypingPitches();
    ASSERT_EQ(played.size(), pitches.size());
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_NEAR(played[i], pitches[i], 1e-5);
    EXPECT_FLOAT_EQ(voice->pitch(), 1.f) << "set back after the last character";
  }
}

// "H" is typed in the call and "i" one step later. The pitch is reset after the wait that follows
// "i", so it takes a second step to return to 1.
TEST_F(DialogueFixture, ThePitchStaysUntilTheStepAfterTheLastCharacter) {
  random.PushUnit(1);
  random.PushUnit(1);
  talk.dialogue = {Line("Hi")};
  Start();
  world.Tick(kStep);
  EXPECT_EQ(lineLabel->text(), "Hi");
  EXPECT_FLOAT_EQ(voice->pitch(), 1.2f);
  world.Tick(kStep);
  EXPECT_FLOAT_EQ(voice->pitch(), 1.f);
}

TEST_F(DialogueFixture, EachLineMovesOnFiveSecondsAfterItBegan) {
  // The first line types for 6 s, so it is replaced before it is complete.
  const std::string longLine(300, 'a');
  talk.dialogue = {Line(longLine), Line("Bye")};
  Start();

  RunTo(5 - kStep);
  // One character at second 0 plus 4.98 / 0.02 = 249 steps makes 250, with 50 still to come.
  EXPECT_EQ(lineLabel->text(), std::string(250, 'a'));
  RunTo(5);
  EXPECT_EQ(lineLabel->text(), "B");
  EXPECT_TRUE(Open());
  // The second line began at 5 s, so its own 5 s end at 10; one frame before that the conversation
  // is still open.
  RunTo(10 - kStep);
  EXPECT_EQ(lineLabel->text(), "Bye");
  EXPECT_TRUE(Open());
  EXPECT_EQ(ends, 0);
  // The last line moves on by itself too, and with no line left that ends the conversation.
  RunTo(10);
  EXPECT_FALSE(Open());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(FocusAtRest(*focusCamera));
}

TEST_F(DialogueFixture, ContinueDuringTypingStartsTheNextLineAtOnce) {
  random.PushUnit(1);    // "O": 1.2
  random.PushUnit(1);    // "n": 1.2
  random.PushUnit(0.5);  // "T": 1.05
  talk.dialogue = {Line("One"), Line("Two")};
  Start();
  world.Tick(kStep);
  ASSERT_EQ(lineLabel->text(), "On");

  // What the continue button calls. It starts "Two" at 0.02 s, and the times below are counted
  // from there.
  manager->DisplayNextSentence();
  EXPECT_EQ(lineLabel->text(), "T");
  EXPECT_NEAR(voice->pitch(), 1.05f, 1e-5) << "the interrupted line's pitch is replaced";
  // "T" came at 0.02 s, "w" at 0.04 and "o" at 0.06. If the first line were still typing, its text
  // would be mixed in by now.
  RunTo(kStep + 2 * kStep);
  EXPECT_EQ(lineLabel->text(), "Two") << "the interrupted line types no further";
  // This is 5.0 s after the start, when the first line's wait would have run out. Still being open
  // shows that the wait was cancelled along with its typing.
  RunTo(kStep + 5 - kStep);
  EXPECT_TRUE(Open()) << "the new line has its own 5 s";
  RunTo(kStep + 5);
  EXPECT_FALSE(Open());
  EXPECT_EQ(ends, 1);
}

// Two waits run for a line, the typing and the auto-advance. Ending by hand stops the second but
// lets the first finish.
TEST_F(DialogueFixture, ContinueDuringTheLastLineEndsButItsTypingRunsToTheEnd) {
  talk.dialogue = {Line("Goodbye")};
  Start();
  world.Tick(kStep);
  ASSERT_EQ(lineLabel->text(), "Go");

  manager->DisplayNextSentence();
  EXPECT_FALSE(Open());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(continueButton->activeSelf());
  // Seven characters are done at 0.12 s and the pitch is reset a step later, so 1 s is ample.
  RunTo(1);
  EXPECT_EQ(lineLabel->text(), "Goodbye") << "the whole line is typed in the closing box";
  EXPECT_FLOAT_EQ(voice->pitch(), 1.f);
  RunTo(6);
  EXPECT_EQ(ends, 1) << "the stopped auto-advance does not end it again";
}

TEST_F(DialogueFixture, LinesStartTheirActionsAndEventsAndTheSpeakerEndsInItsDefault) {
  struct Case {
    bool atEndDefaultState;
    const char* actionAfter;
  };
  for (Case c : {Case{true, "Idle"}, Case{false, "Wave"}}) {
    SCOPED_TRACE(c.atEndDefaultState);
    Build();
    std::vector<std::string> raised;
    talk.AtEndDefaultState = c.atEndDefaultState;
    // Built after Build, because Build replaces wave and an earlier pointer would belong to the
    // previous case's speaker.
    talk.dialogue = {Line("Look", wave), Line("There")};
    talk.dialogue[0].TriggerEvents.AddListener([&] { raised.push_back("look"); });
    talk.dialogue[1].TriggerEvents.AddListener([&] { raised.push_back("there"); });
    Start();
    EXPECT_EQ(speaker->ActionPerforming, "Wave");
    EXPECT_EQ(raised, (std::vector<std::string>{"look"}));

    // The second line carries no action, so the speaker keeps waving, but its event is still
    // raised.
    manager->DisplayNextSentence();
    EXPECT_EQ(speaker->ActionPerforming, "Wave") << "a line without an action keeps the last";
    EXPECT_EQ(raised, (std::vector<std::string>{"look", "there"}));

    // No line is left, so this call ends the conversation, and AtEndDefaultState decides whether
    // the speaker returns to "Idle".
    manager->DisplayNextSentence();
    EXPECT_FALSE(Open());
    EXPECT_EQ(speaker->ActionPerforming, c.actionAfter);
  }
}

// Both cases come to 5 s of game time: 10 s of frames at half speed, or 2.5 s at double speed.
TEST_F(DialogueFixture, EveryWaitCountsGameTime) {
  struct Case {
    float timeScale;
    double framesTime;  // seconds of frames until the second line begins
  };
  for (Case c : {Case{0.5f, 10}, Case{2.f, 2.5}}) {
    SCOPED_TRACE(c.timeScale);
    Build();
    AudioSource::ClearJournal();
    talk.dialogue = {Line("One"), Line("Two")};
    Start();
    Time::timeScale(0);
    // 500 frames of 0.02 s are 10 s of frames, twice a line's stay, and with the scale at 0
    // neither typing nor auto-advance moves.
    for (int i = 0; i < 500; ++i) world.Tick(kStep);
    EXPECT_EQ(lineLabel->text(), "O") << "typing holds with time stopped";
    EXPECT_EQ(TypingPitches().size(), 1u);

    Time::timeScale(c.timeScale);
    // Rounded and not cut off, as the division may land just under the whole number: 500 frames
    // for the first case, 125 for the second.
    const int frames = static_cast<int>(std::lround(c.framesTime / kStep));
    // Stops one frame short, at 4.99 s or 4.96 s of game time, so that the next tick alone brings
    // the second line.
    for (int i = 0; i < frames - 1; ++i) world.Tick(kStep);
    EXPECT_EQ(lineLabel->text(), "One");
    world.Tick(kStep);
    EXPECT_EQ(lineLabel->text(), "T");
    // The time scale is global, so it has to go back to 1 before the next Build ticks or another
    // test runs.
    Time::timeScale(1);
  }
}

TEST_F(DialogueFixture, ASecondConversationTakesTheCameraFromTheFirst) {
  struct Case {
    const char* name;
    bool ownCamera;
  };
  // Sharing a camera is the harder case: letting go of the first conversation must not leave the
  // camera lowered for the second.
  for (Case c : {Case{"another focus camera", true}, Case{"the same focus camera", false}}) {
    SCOPED_TRACE(c.name);
    Build();
    Dialogues other;
    int otherEnds = 0;
    other.Human = MakeSpeaker("Tomas");
    other.Focus = c.ownCamera ? MakeCamera("TomasCamera") : focusCamera;
    other.dialogue = {Line("Me too")};
    other.DialogueEndEvent.AddListener([&] { ++otherEnds; });
    talk.dialogue = {Line("First"), Line("Second")};
    Start();
    world.RunFor(1);

    Start(other);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(FocusOn(*other.Focus));
    // With a shared camera this check would contradict the one above, as focusCamera is then the
    // raised one.
    if (c.ownCamera) {
      EXPECT_TRUE(FocusAtRest(*focusCamera)) << "the replaced camera is lowered";
    }
    EXPECT_EQ(nameLabel->text(), "Tomas");
    EXPECT_EQ(lineLabel->text(), "M");
    world.Tick(kStep);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), other.Focus.get());

    // Counted from the second Start. The first conversation had used 1 s, so its auto-advance
    // would have come 4 s into this stretch and cut the new line short.
    RunTo(5);
    EXPECT_FALSE(Open());
    EXPECT_EQ(otherEnds, 1);
    EXPECT_EQ(ends, 0) << "the replaced conversation never ends";
    EXPECT_TRUE(FocusAtRest(*focusCamera));
    EXPECT_TRUE(FocusAtRest(*other.Focus));
    // One more frame lets the brain choose again now that both focus cameras are at rest.
    world.Tick(kStep);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), playerCamera) << "the camera comes back";
  }
}

TEST_F(DialogueFixture, MissingOptionalPiecesAreLoggedOnceAndTheConversationStillRuns) {
  // Cleared after Build has already run Init, so the gaps are met and logged while the
  // conversation runs.
  manager->ContinueButton = nullptr;
  manager->DialogueBox = nullptr;
  manager->m_CharacterImage = nullptr;
  manager->TypingSFX = nullptr;
  talk.dialogue = {Line("One"), Line("Two")};
  log.Clear();
  Start();
  // Two lines of 5 s each. Six characters are typed in that time, yet the missing typing sound may
  // be logged just once.
  RunTo(10);

  EXPECT_EQ(ends, 1);
  EXPECT_EQ(lineLabel->text(), "Two");
  EXPECT_EQ(log.Count("DialogueManager"), 4u);
  for (const char* gap : {"ContinueButton is not set", "DialogueBox is not set",
                          "m_CharacterImage is not set", "TypingSFX is not set"})
    EXPECT_EQ(log.Count(gap), 1u) << gap;
}

TEST_F(DialogueFixture, WithoutAnAudioSourceTypingIsSilent) {
  Destroy(voice);
  // Init looks the audio source up again and finds none. The log stays empty below, so a missing
  // source is accepted silently, unlike a missing TypingSFX.
  manager->Init();
  talk.dialogue = {Line("Hush")};
  log.Clear();
  Start();
  RunTo(1);
  EXPECT_EQ(lineLabel->text(), "Hush");
  EXPECT_TRUE(TypingPitches().empty());
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DialogueFixture, ATriggerForThePlayerLetsThePlayerSpeakAndRestsItsCamera) {
  auto* self = rig.player->gameObject().AddComponent<HumanoidBehavior>();
  self->CharacterName = "Ari";
  // MakeCamera leaves it off, so it is switched on here to make the trigger's resting of it
  // visible.
  focusCamera->gameObject().SetActive(true);
  auto* trigger = GameObject::Create("AriTalk")->AddComponent<_Vantle::DialogueTrigger>();
  trigger->isPlayer = true;
  trigger->dialogues.Focus = focusCamera;
  trigger->dialogues.dialogue = {Line("Quiet now")};
  world.Tick(kStep);  // Start
  // The trigger was given no speaker; with isPlayer set, its Start fills in the player's own
  // behaviour.
  EXPECT_EQ(trigger->dialogues.Human.get(), self);
  EXPECT_FALSE(focusCamera->gameObject().activeSelf());

  trigger->TriggerDialogue();
  EXPECT_TRUE(Open());
  EXPECT_EQ(nameLabel->text(), "Ari");
  EXPECT_EQ(lineLabel->text(), "Q");
  EXPECT_TRUE(FocusOn(*focusCamera));
}

TEST_F(DialogueFixture, ATriggerWithoutAManagerOrAPlayerSpeakerLogsAndSkips) {
  auto* trigger = GameObject::Create("Talk")->AddComponent<_Vantle::DialogueTrigger>();
  trigger->isPlayer = true;  // the player has no HumanoidBehavior
  trigger->dialogues.Focus = focusCamera;
  log.Clear();
  world.Tick(kStep);
  EXPECT_EQ(log.Count("DialogueTrigger.Start: the player has no HumanoidBehavior"), 1u);
  EXPECT_FALSE(trigger->dialogues.Human);

  // Removes the manager after the trigger has started, so the lookup fails at the moment of
  // triggering.
  Destroy(manager->gameObject());
  trigger->TriggerDialogue();
  EXPECT_EQ(log.Count("DialogueTrigger.TriggerDialogue: no DialogueManager"), 1u);
  // The total shows that neither skipped step logged anything beyond its own line.
  EXPECT_EQ(log.Texts().size(), 2u);
  EXPECT_FALSE(rig.ui->isFocus);
}

// Placed in content: the manager, a trigger with a conversation whose line and end are wired, a
// start button and the continue button.
constexpr const char* kTalkScene = R"({"objects": [
  {"id": "speaker", "name": "Mara", "components": [{"type": "Animator"},
    {"type": "HumanoidBehavior", "fields": {"CharacterName": "Mara"}}]},
  {"id": "wave", "name": "Wave", "components": [{"type": "ActionTrigger",
    "fields": {"ActionToPerform": "Wave", "Behavior": "#speaker"}}]},
  {"id": "cam", "name": "TalkCamera", "components": [{"type": "VirtualCamera"}]},
  {"id": "marker", "name": "Marker", "active": false},
  {"id": "done", "name": "Done", "active": false},
  {"id": "box", "name": "Box", "components": [{"type": "Tween", "fields": {
    "id": "IsOpen", "target": "Scale", "from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.3}}]},
  {"id": "name", "name": "Name", "components": [{"type": "Text"}]},
  {"id": "line", "name": "Line", "components": [{"type": "Text"}]},
  {"id": "portrait", "name": "Portrait", "components": [{"type": "Image"}]},
  {"id": "continue", "name": "Continue", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#manager", "component": "DialogueManager", "method": "DisplayNextSentence"}]}}]},
  {"id": "manager", "name": "Dialogue", "components": [{"type": "DialogueManager", "fields": {
    "InitFromGameManager": false, "nameText": "#name", "dialogueText": "#line",
    "m_CharacterImage": "#portrait", "DialogueBox": "#box", "ContinueButton": "#continue"}}]},
  {"id": "talk", "name": "Talk", "components": [{"type": "DialogueTrigger", "fields": {
    "isPlayer": false, "dialogues": {
      "Human": "#speaker", "AtEndDefaultState": false, "Focus": "#cam", "FiledOfview": 25,
      "BlendModeStart": {"style": "Cut", "time": 0}, "BlendModeEnd": {"style": "EaseOut", "time": 1},
      "dialogue": [
        {"sentences": "Over there", "Actions": "#wave", "TriggerEvents": [
          {"target": "#marker", "component": "GameObject", "method": "SetActive", "arg": true}]},
        {"sentences": "Go"}],
      "DialogueEndEvent": [
        {"target": "#done", "component": "GameObject", "method": "SetActive", "arg": true}]}}}]},
  {"id": "start", "name": "StartTalk", "components": [{"type": "Button", "events": {"onClick": [
    {"target": "#talk", "component": "DialogueTrigger", "method": "TriggerDialogue"}]}}]}
]})";

TEST_F(DialogueFixture, AConversationPlacedInContentPlaysFromItsWiring) {
  // DialogueManager is reached through Instance, so the fixture's one has to go before the scene's
  // can take that place.
  Destroy(manager->gameObject());  // the scene brings its own
  // Loaded additively, which keeps the rig's scene and with it the brain whose blend is read
  // below.
  world.LoadSceneNow(
      "Talk",
      [&] { SceneReader(world, "scenes/Talk.json").Build(nlohmann::json::parse(kTalkScene)); },
      LoadSceneMode::Additive);
  world.Tick(kStep);
  // Checked before the lookups, so that a wiring mistake is reported by its log text and not by a
  // null pointer further down.
  ASSERT_EQ(ContentErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().back());
  ContentObjectIds& ids = world.Service<ContentObjectIds>();
  GameObject* cam = ids.Find("cam");
  ASSERT_NE(cam, nullptr);
  EXPECT_FALSE(cam->activeSelf()) << "the trigger rests its camera when it starts";
  auto* placed = ids.Find("manager")->GetComponent<DialogueManager>();
  ASSERT_EQ(DialogueManager::Instance(), placed);

  // One click runs the whole chain: button, trigger, manager, then the first line with its action
  // and its event on "marker".
  ids.Find("start")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(placed->isDialoging);
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_FLOAT_EQ(cam->GetComponent<VirtualCamera>()->fieldOfView, 25);
  EXPECT_EQ(ids.Find("name")->GetComponent<Text>()->text(), "Mara");
  EXPECT_TRUE(ids.Find("marker")->activeSelf());
  EXPECT_EQ(ids.Find("speaker")->GetComponent<HumanoidBehavior>()->ActionPerforming, "Wave");
  EXPECT_EQ(BrainBlend().style, Style::Cut);

  Button* next = ids.Find("continue")->GetComponent<Button>();
  // No frame has passed since the start, so this cuts the first line off after one character and
  // types the first one of "Go".
  next->onClick.Invoke();
  EXPECT_EQ(ids.Find("line")->GetComponent<Text>()->text(), "G");
  // The second line was the last, so this click ends the conversation and raises the end event
  // wired to "done".
  next->onClick.Invoke();
  EXPECT_FALSE(placed->isDialoging);
  EXPECT_TRUE(ids.Find("done")->activeSelf());
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_EQ(BrainBlend().style, Style::EaseOut);
  EXPECT_EQ(ids.Find("speaker")->GetComponent<HumanoidBehavior>()->ActionPerforming, "Wave")
      << "AtEndDefaultState false keeps the last action";
}

TEST_F(DialogueFixture, ABadLineInContentIsAContentErrorNamingTheLine) {
  // The event names the method "TriggerDialog", one the trigger does not offer; the rest of the
  // scene is valid, so exactly one error is expected.
  const std::string scene = R"({"objects": [
    {"id": "talk", "components": [{"type": "DialogueTrigger", "fields": {"dialogues": {
      "dialogue": [{"sentences": "Psst", "TriggerEvents": [
        {"target": "#talk", "component": "DialogueTrigger", "method": "TriggerDialog"}]}]}}}]}]})";
  world.LoadSceneNow(
      "Bad", [&] { SceneReader(world, "scenes/Bad.json").Build(nlohmann::json::parse(scene)); },
      LoadSceneMode::Additive);
  EXPECT_EQ(ContentErrorCount(), 1);
  // The error identifies the line by its sentence, then the event field and the index of the call
  // within it.
  EXPECT_TRUE(log.Contains("Dialogue \"Psst\": event \"TriggerEvents\" [0]"));
  EXPECT_TRUE(log.Contains("unknown method \"TriggerDialog\""));
}

}  // namespace
