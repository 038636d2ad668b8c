// Footsteps: the per-character throttle, one step per entry into trigger volumes, the track,
// dust and splash effects placed under the foot, the step sound, and the switch that mutes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/StepTrigger.h"
#include "characters/StepsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/content/scene_reader.h"
#include "platform/core.h"
#include "platform/physics/physics.h"
#include "platform/rendering/particle_system.h"
#include "tests/support/expect_vector.h"

namespace {

// Ground on layer 8 around the origin, water on layer 4 at x = 30; the character's feet stand
// 0.3 above the ground. The three effects are templates.
const char* kYard = R"({
  "templates": [
    {"id": "track", "name": "Track", "components": [{"type": "ParticleSystem"}]},
    {"id": "dust", "name": "Dust", "position": [0, 0.2, 0], "components": [{"type": "ParticleSystem"}]},
    {"id": "splash", "name": "Splash", "components": [{"type": "ParticleSystem"}]}
  ],
  "objects": [
    {"id": "ground", "layer": 8, "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"id": "pond", "layer": 4, "position": [30, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
    {"id": "hero", "name": "Hero", "components": [{"type": "StepsManager", "fields": {
      "Tracks": "#track", "Dust": "#dust", "WaterSplash": "#splash",
      "GroundLayer": 256, "WaterMask": 16, "Scale": [2, 2, 2]}}]},
    {"id": "left", "name": "LeftFoot", "parent": "#hero", "position": [-0.2, 0.3, 0],
     "components": [{"type": "StepTrigger", "fields": {"m_SoundType": "ThreeDimensionSound"}}]},
    {"id": "right", "name": "RightFoot", "parent": "#hero", "position": [0.2, 0.3, 0],
     "components": [{"type": "StepTrigger"}]}
  ]
})";

// Loads the yard, looks up its objects by id and gives the manager one clip of each kind. Tests
// call OnTriggerEnter and OnTriggerExit directly for exact control over contacts; only the last
// one goes through physics.
class Footsteps : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadSceneNow("Yard", [this] {
      SceneReader(world, "scenes/Yard.json").Build(nlohmann::json::parse(kYard));
    });
    // A mistake in the scene text stops the setup here, before the lookups below depend on objects
    // that were not built.
    ASSERT_EQ(ContentErrorCount(), 0);
    steps = Object("hero").GetComponent<StepsManager>();
    left = Object("left").GetComponent<StepTrigger>();
    right = Object("right").GetComponent<StepTrigger>();
    ground = Object("ground").GetComponent<Collider>();
    trackTemplate = Object("track").GetComponent<ParticleSystem>();
    stepClip = AudioClip::Create("step", 0.3f);
    splashClip = AudioClip::Create("splash", 0.3f);
    // The scene text assigns no clips, so they are supplied here. One clip per list makes the
    // random choice predictable for the tests that compare names.
    steps->clips = {stepClip};
    steps->WaterClips = {splashClip};
    world.Tick(1 / 60.0);
  }

  GameObject& Object(const std::string& id) {
    GameObject* go = world.Service<ContentObjectIds>().Find(id);
    // A mistyped id ends the test with its name in the message, where returning null would crash
    // at the dereference.
    if (!go) throw std::runtime_error("no object #" + id);
    return *go;
  }
  static int Emitted(const Ref<ParticleSystem>& system) {
    int count = 0;
    // Sums particles, not bursts: two tracks of one particle give 2, and one splash gives 30.
    for (const ParticleSystem::Emission& e : system->emissions()) count += e.count;
    return count;
  }
  // Clip names played, in order.
  static std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const AudioPlay& play : AudioSource::Journal())
      names.push_back(play.objectName + ":" + play.clipName);
    return names;
  }
  // Ticks frames of 1/60 s until `seconds` more have passed.
  void Wait(double seconds) { world.RunFor(seconds); }

  World world;
  // Borrowed pointers: the objects belong to the world above, and these are valid only while it
  // keeps them.
  StepsManager* steps = nullptr;
  StepTrigger* left = nullptr;
  StepTrigger* right = nullptr;
  Collider* ground = nullptr;
  ParticleSystem* trackTemplate = nullptr;
  AudioClip* stepClip = nullptr;
  AudioClip* splashClip = nullptr;
};

TEST_F(Footsteps, FeetTakeTheirSourceAndTheManagersVolume) {
  EXPECT_EQ(left->_StepsManager.get(), steps);
  ASSERT_TRUE(left->StepAudio);
  // Only the left foot asks for three-dimensional sound in the scene text. The right one leaves
  // the field out and stays flat at 0.
  EXPECT_EQ(left->StepAudio->spatialBlend(), 1.f);
  EXPECT_EQ(right->StepAudio->spatialBlend(), 0.f);
  EXPECT_EQ(left->StepAudio->volume(), 0.2f);
}

TEST_F(Footsteps, AGroundStepLeavesATrackAndDustUnderTheFootAndPlaysAStepSound) {
  // The templates are replaced by copies on the first accepted step, so steps->Tracks has to be
  // read after this call and not saved before it.
  left->OnTriggerEnter(*ground);

  // The templates were copied under the character, keeping their local placement.
  ASSERT_NE(steps->Tracks.get(), trackTemplate);
  EXPECT_EQ(steps->Tracks->transform().parent(), &steps->transform());
  EXPECT_EQ(steps->Tracks->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(steps->Dust->transform().localScale(), Vector3(2, 2, 2));
  // The manager's Scale applies to the track and the dust only; the splash copy keeps its own
  // size.
  EXPECT_EQ(steps->WaterSplash->transform().localScale(), Vector3::one());
  EXPECT_TRUE(trackTemplate->emissions().empty());
  EXPECT_FALSE(Object("track").activeInHierarchy()) << "the template stays a template";

  // The foot is at (-0.2, 0.3, 0) and the top of the ground at -0.5 + 0.5 = 0, so the effect keeps
  // the foot's x and z and sits 0.0085 above the surface.
  const Vector3 underFoot(-0.2f, 0.0085f, 0);
  ASSERT_EQ(steps->Tracks->emissions().size(), 1u);
  const ParticleSystem::Emission& track = steps->Tracks->emissions()[0];
  // The two effects are placed differently: a track passes its position and rotation with a single
  // particle, while dust moves the whole particle system and then emits 30.
  EXPECT_EQ(track.count, 1);
  ASSERT_TRUE(track.hasParams);
  ExpectNear(track.params.position, underFoot, 1e-5f, "track position");
  // The foot's back turned onto the ground's normal: pitched 90 degrees.
  ExpectNear(track.params.rotation3D, Vector3(90, 0, 0), 1e-3f, "track rotation");

  ASSERT_EQ(steps->Dust->emissions().size(), 1u);
  EXPECT_EQ(steps->Dust->emissions()[0].count, 30);
  ExpectNear(steps->Dust->transform().position(), underFoot, 1e-5f, "dust position");
  EXPECT_NEAR(Quaternion::Angle(steps->Dust->transform().rotation(), Quaternion::identity()), 0,
              1e-2f);
  EXPECT_TRUE(steps->WaterSplash->emissions().empty());

  EXPECT_EQ(Played(), (std::vector<std::string>{"LeftFoot:step"}));
  EXPECT_TRUE(left->HasTrack());
}

TEST_F(Footsteps, OneStepPerThrottleIntervalForAllFeetTogether) {
  left->OnTriggerEnter(*ground);
  Wait(0.1);
  right->OnTriggerEnter(*ground);  // 0.1 s later, inside the left foot's 0.2 s
  EXPECT_EQ(Emitted(steps->Tracks), 1);
  EXPECT_EQ(Played().size(), 1u);

  // Contact has to end first, or a foot that still counts as inside would make no step even with
  // the throttle free.
  left->OnTriggerExit(*ground);
  right->OnTriggerExit(*ground);
  // 0.1 + 0.15 = 0.25 s since the first step, past its 0.2 s interval.
  Wait(0.15);
  right->Wait = 0.5f;
  right->OnTriggerEnter(*ground);  // the interval has run out
  EXPECT_EQ(Emitted(steps->Tracks), 2);
  // The interval comes from the foot that stepped last, so it can differ from one step to the
  // next.
  EXPECT_EQ(steps->waitforNextStep, 0.5f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"LeftFoot:step", "RightFoot:step"}));
}

TEST_F(Footsteps, ASecondVolumeWhileInsideTheFirstMakesNoStep) {
  left->OnTriggerEnter(*ground);
  // Longer than the 0.2 s interval, so the throttle cannot be what holds back the next step; the
  // remaining contact is.
  Wait(0.3);
  left->OnTriggerEnter(*ground);  // still inside: the throttle restarts, nothing else
  EXPECT_TRUE(steps->waitrack);
  EXPECT_EQ(Emitted(steps->Tracks), 1);
  EXPECT_EQ(Played().size(), 1u);

  left->OnTriggerExit(*ground);
  Wait(0.3);
  left->OnTriggerEnter(*ground);
  EXPECT_EQ(Emitted(steps->Tracks), 2);
}

TEST_F(Footsteps, StepsSwitchedOffStillThrottleAndInstanceButEmitAndPlayNothing) {
  steps->EnableSteps(false);
  // Muting acts late in the step: the throttle starts and the effects are copied as usual, and
  // only the emission and the sound are left out.
  left->OnTriggerEnter(*ground);
  EXPECT_TRUE(steps->waitrack);
  EXPECT_NE(steps->Tracks.get(), trackTemplate);
  EXPECT_EQ(steps->Tracks->transform().parent(), &steps->transform());
  EXPECT_TRUE(steps->Tracks->emissions().empty());
  EXPECT_TRUE(steps->Dust->emissions().empty());
  EXPECT_TRUE(Played().empty());

  left->OnTriggerExit(*ground);
  Wait(0.3);
  steps->EnableSteps(true);
  left->OnTriggerEnter(*ground);
  // A total of one shows that the muted step was dropped and not saved up for later.
  EXPECT_EQ(Emitted(steps->Tracks), 1);
}

TEST_F(Footsteps, WaterSplashesWithItsOwnSoundsAndNothingUnderfootIsSilent) {
  steps->transform().position(Vector3(30, 0, 1));
  // The collider passed in is still the ground, yet water effects are expected: the surface is
  // decided by what lies beneath the foot, not by the volume it entered. Moving the hero to x = 30
  // puts the left foot at 29.8, over the pond.
  left->OnTriggerEnter(*ground);
  ASSERT_EQ(steps->WaterSplash->emissions().size(), 1u);
  EXPECT_EQ(steps->WaterSplash->emissions()[0].count, 30);
  ExpectNear(steps->WaterSplash->transform().position(), Vector3(29.8f, 0.0085f, 1), 1e-4f,
             "splash position");
  EXPECT_TRUE(steps->Tracks->emissions().empty());
  EXPECT_EQ(Played(), (std::vector<std::string>{"LeftFoot:splash"}));

  left->OnTriggerExit(*ground);
  Wait(0.3);
  // The ground spans x from -10 to 10 and the pond from 25 to 35, so nothing lies below the foot
  // here. The splash total stays at 30 from the first step.
  steps->transform().position(Vector3(100, 0, 0));
  left->OnTriggerEnter(*ground);
  EXPECT_TRUE(steps->waitrack) << "a step over nothing still throttles";
  EXPECT_EQ(Emitted(steps->WaterSplash), 30);
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(Footsteps, AGroundStepWithoutClipsIsReportedOnceAndStaysSilent) {
  steps->clips.clear();
  LogCapture log;
  left->OnTriggerEnter(*ground);
  left->OnTriggerExit(*ground);
  // Lets the interval run out so that the other foot's step is accepted and meets the missing
  // clips a second time.
  Wait(0.3);
  right->OnTriggerEnter(*ground);
  EXPECT_EQ(log.Count("StepsManager.EnterStep: no ground step clips"), 1u)
      << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(Emitted(steps->Tracks), 2) << "the effects still show";
  EXPECT_TRUE(Played().empty());
}

TEST_F(Footsteps, AStepSoundIsOneOfTheSet) {
  AudioClip* other = AudioClip::Create("step2", 0.3f);
  steps->clips = {stepClip, other};
  // Leaving at once re-arms the foot and the wait clears the throttle, so all six rounds make a
  // step. Which clip plays is not fixed, so the loop below accepts either.
  for (int i = 0; i < 6; ++i) {
    left->OnTriggerEnter(*ground);
    left->OnTriggerExit(*ground);
    Wait(0.3);
  }
  ASSERT_EQ(Played().size(), 6u);
  for (const std::string& played : Played())
    EXPECT_TRUE(played == "LeftFoot:step" || played == "LeftFoot:step2") << played;
}

TEST_F(Footsteps, AFootWithoutAManagerDoesNothingOnContact) {
  GameObject* stray = GameObject::Create("StrayFoot");
  // The object has no parent, so there is no manager above it to find, and contact must leave the
  // other character's throttle alone.
  auto* foot = stray->AddComponent<StepTrigger>();
  EXPECT_TRUE(foot->StepAudio) << "the source is added all the same";
  foot->OnTriggerEnter(*ground);
  EXPECT_FALSE(foot->HasTrack());
  EXPECT_FALSE(steps->waitrack);

  LogCapture log;
  // A call without a foot is refused before the throttle starts; otherwise it would silence the
  // next real step.
  steps->EnterStep(nullptr, 0.2f);
  EXPECT_TRUE(log.Contains("StepsManager.EnterStep: no foot given"));
  EXPECT_FALSE(steps->waitrack);
}

// The foot's trigger volume touching the ground through the physics step makes the step.
TEST_F(Footsteps, AFootVolumeTouchingTheGroundSteps) {
  GameObject& foot = Object("left");
  auto* volume = foot.AddComponent<SphereCollider>();
  volume->isTrigger = true;
  // With the foot at height 0.3 the sphere reaches down to 0.2, clear of the ground surface at 0.
  volume->radius = 0.1f;
  auto* body = foot.AddComponent<Rigidbody>();
  // Keeps gravity from pulling the foot down, so it meets the ground only when the test moves it.
  body->isKinematic = true;
  world.RunFor(0.1);
  EXPECT_TRUE(Played().empty()) << "in the air";

  // At height 0.05 the sphere reaches down to -0.05 and overlaps the ground. The volume stays
  // inside for the whole 0.1 s, which must still count as a single step.
  foot.transform().localPosition(Vector3(-0.2f, 0.05f, 0));
  world.RunFor(0.1);
  EXPECT_TRUE(left->HasTrack());
  EXPECT_EQ(Emitted(steps->Tracks), 1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"LeftFoot:step"}));
}

}  // namespace
