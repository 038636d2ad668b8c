/*
 * Checks how audio sources play, pause and stop, and what they leave in the journal. The journal
 * gets an entry when a play starts, while isPlaying follows game time, so a muted play counts in
 * both and a refused one in neither. The fixture gives each test its own World with a one-second
 * clip on one source; tests then move time on with RunFrames or RunFor and look again. The last
 * test makes its own Worlds one after the other, to show that the listener's settings and the
 * journal don't outlive a World.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core.h"

namespace {

// The World member is built before SetUp runs, so the clip and the source have a World to be
// created in. The fixture keeps plain pointers to them and never deletes them.
class AudioSources : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = AudioClip::Create("Step", 1.f);
    source = GameObject::Create("Foot")->AddComponent<AudioSource>();
    source->clip(clip);
  }
  World world;
  AudioClip* clip = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSources, EveryPlayIsRecordedWithItsPitchVolumeAndMute) {
  source->pitch(1.2f);
  source->volume(0.5f);
  source->Play();
  source->mute(true);
  AudioClip* typing = AudioClip::Create("Type", 0.05f);
  source->PlayOneShot(typing, 0.5f);
  source->pitch(7.f);  // kept within -3..3
  source->Play();

  const std::vector<AudioPlay>& plays = AudioSource::Journal();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clipName, "Step");
  EXPECT_EQ(plays[0].objectName, "Foot");
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.2f);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FALSE(plays[0].muted);
  EXPECT_EQ(plays[1].clipName, "Type");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_TRUE(plays[1].muted);
  // The source volume times the one-shot's own scale: 0.5 * 0.5 = 0.25. Muting is recorded on its
  // own and does not bring the volume to zero.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
  EXPECT_EQ(plays[2].pitch, 3.f);
  EXPECT_EQ(source->clip(), clip);   // a one-shot leaves the clip alone
  EXPECT_TRUE(source->isPlaying());  // muted sources still play
}

TEST_F(AudioSources, APlayLastsTheClipLengthOfGameTimeAndALoopLastsForEver) {
  source->Play();
  // The clip lasts one second, which is 60 frames: it still plays after 59 and has ended after the
  // next.
  world.RunFrames(59);
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(source->isPlaying());

  source->loop(true);
  source->Play();
  world.RunFor(10.25);
  EXPECT_TRUE(source->isPlaying());
  // After 10.25 s the one-second loop is a quarter into its eleventh round.
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);

  // Game time only: a stopped clock holds the clip.
  source->loop(false);
  source->Play();
  Time::timeScale(0.f);
  world.RunFor(5.0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSources, AOneShotPlaysOverTheClipAndStopEndsBoth) {
  AudioClip* longShot = AudioClip::Create("Boom", 2.f);
  source->PlayOneShot(longShot);
  EXPECT_TRUE(source->isPlaying());
  // Past the end of the one-second clip, so the two seconds of the one-shot are what counts here.
  world.RunFor(1.5);
  EXPECT_TRUE(source->isPlaying());
  world.RunFor(0.5);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->PlayOneShot(longShot);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("PlayOneShot was called with no clip"));
  // Two one-shots and one Play; the call without a clip is logged but not recorded.
  EXPECT_EQ(AudioSource::Journal().size(), 3u);
}

TEST_F(AudioSources, PausesOfTheSourceAndOfTheListenerHoldItsPlace) {
  source->Play();
  world.RunFor(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  world.RunFor(3.0);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());

  AudioListener::pause(true);
  world.RunFor(3.0);
  AudioListener::pause(false);
  // Neither the 3 s pause of the source nor the 3 s pause of the listener moved the position, so
  // the remaining half second ends the clip.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  world.RunFor(0.5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
  source->Play();
  source->enabled(false);
  EXPECT_FALSE(source->isPlaying());
  LogCapture log;
  source->Play();
  source->PlayOneShot(clip);
  EXPECT_EQ(log.Count("while disabled or inactive"), 2u);
  // Only the first Play is in the journal; the two refused calls each left a log line instead.
  EXPECT_EQ(AudioSource::Journal().size(), 1u);

  // Play on awake starts it again each time it is enabled.
  source->enabled(true);
  EXPECT_TRUE(source->isPlaying());
  // With this off, activating the object again must not start the clip.
  source->playOnAwake(false);
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioListenerState, VolumeAndPauseBelongToTheWorld) {
  {
    World world;
    EXPECT_EQ(AudioListener::volume(), 1.f);
    AudioListener::volume(3.f);
    // The volume is held to at most 1, so 3 reads back as 1.
    EXPECT_EQ(AudioListener::volume(), 1.f);
    AudioListener::volume(0.f);
    AudioListener::pause(true);
    AudioClip::Create("Music", 60.f);
    GameObject::Create("BGM")->AddComponent<AudioSource>()->PlayOneShot(AudioClip::Create("x", 1));
    // A play is recorded even with the listener silent and paused.
    EXPECT_EQ(AudioSource::Journal().size(), 1u);
  }
  // The first World ended with its block, so whatever this one reports is its own starting state.
  World next;
  EXPECT_EQ(AudioListener::volume(), 1.f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(AudioSource::Journal().empty());
}

}  // namespace
