/*
 * Drives an emitter through a real engine and checks what reaches a recording backend, so no sound
 * device is involved. A test sets fields on the emitter, calls a play method and runs engine time;
 * the backend then shows the sounds started so far (played) and the voices still sounding
 * (activeVoices). Time and field changes reach a voice through engine frames, which is why many
 * checks come after runSeconds or frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace vh {

namespace {

// The samples are a constant 0.25 rather than a wave: these tests depend on a clip's name and
// length, not on how it sounds.
AudioClip toneClip(const std::string& name, double seconds) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.25f);
    return c;
}

struct AudioFixture : ::testing::Test {
    // Members initialize in declaration order: the references below are taken from this engine, so
    // it has to come first.
    Engine engine;
    AudioSystem& audio = engine.system<AudioSystem>();
    GameObject& emitterObject = engine.createObject("GameManager");
    AudioSource& emitter = emitterObject.AddComponent<AudioSource>();

    void SetUp() override {
        // Loading an empty set first leaves the library with just the two clips added here,
        // whatever the content folder holds.
        audio.library().loadFromText(R"({"clips":{}})", "empty.json");
        audio.library().add(toneClip("click", 0.1));
        audio.library().add(toneClip("hide_loop", 1.0));
    }
    RecordingAudioBackend& rec() { return *audio.recording(); }
};

TEST_F(AudioFixture, OneShotsRecordClipVolumeTimeAndSource) {
    engine.runSeconds(1.0);
    emitter.volume = 0.5f;
    emitter.PlayOneShot("click", 0.7f);
    Time::setTimeScale(0);  // a paused game still clicks
    engine.runSeconds(0.5);
    emitter.PlayOneShot("click");
    ASSERT_EQ(rec().count("click"), 2);
    // This reference points into the backend's record, so it is taken after both sounds have been
    // played.
    const PlayedSound& first = rec().played()[0];
    EXPECT_EQ(first.clip, "click");
    // The emitter's volume times the one-shot's own scale: 0.5 * 0.7 = 0.35. The second shot
    // passes no scale and keeps 0.5.
    EXPECT_FLOAT_EQ(first.volume, 0.35f);
    EXPECT_TRUE(first.oneShot);
    EXPECT_FALSE(first.looped);
    EXPECT_EQ(first.source, "GameManager");
    EXPECT_NEAR(first.gameTime, 1.0, 1e-6);
    const PlayedSound* second = rec().last("click");
    EXPECT_FLOAT_EQ(second->volume, 0.5f);
    // At time scale 0 the half second adds nothing to game time, which stays at 1.0, while real
    // time goes on to 1.0 + 0.5 = 1.5.
    EXPECT_NEAR(second->gameTime, 1.0, 1e-6);
    EXPECT_NEAR(second->realTime, 1.5, 1e-6);
    EXPECT_FALSE(emitter.isPlaying());  // one-shots leave the emitter's own clip alone
}

TEST_F(AudioFixture, LoopPlaysUntilStoppedAndAClipEndsByItself) {
    emitter.clip = "hide_loop";
    emitter.loop = true;
    emitter.Play();
    engine.runSeconds(3.25);
    EXPECT_TRUE(emitter.isPlaying());
    ASSERT_NE(rec().activeLoop("hide_loop"), nullptr);
    EXPECT_TRUE(rec().last("hide_loop")->looped);
    EXPECT_NEAR(emitter.time(), 0.25f, 0.02f);  // three whole turns of a 1 s loop, and a quarter
    emitter.Stop();
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_EQ(rec().activeLoop("hide_loop"), nullptr);

    emitter.loop = false;
    // Play after Stop begins at the start of the clip: half a second later the position is 0.5,
    // not 0.25 + 0.5.
    emitter.Play();
    engine.runSeconds(0.5);
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_NEAR(emitter.time(), 0.5f, 0.02f);
    // 0.5 + 0.6 = 1.1 s is past the end of the 1 s clip, so the voice ends without a Stop.
    engine.runSeconds(0.6);
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_TRUE(rec().activeVoices().empty());
    // One entry for each Play; the turns of the loop add none.
    EXPECT_EQ(rec().count("hide_loop"), 2);
}

TEST_F(AudioFixture, PauseHoldsThePlaceAndVolumeChangesReachTheVoice) {
    emitter.clip = "hide_loop";
    emitter.Play();
    engine.runSeconds(0.25);
    emitter.Pause();
    EXPECT_FALSE(emitter.isPlaying());
    // Twice the clip's length, and the clip does not loop: if the position moved during the pause,
    // the clip would be over by now.
    engine.runSeconds(2.0);
    emitter.UnPause();
    EXPECT_NEAR(emitter.time(), 0.25f, 0.02f);
    emitter.volume = 0.2f;
    emitter.mute = true;
    // The voice picks up the changed fields during a frame, not at the assignment.
    engine.frame(1 / 60.f);
    const auto& voices = rec().activeVoices();
    ASSERT_EQ(voices.size(), 1u);
    // Mute travels as its own flag and leaves the volume at 0.2, so unmuting needs no saved value.
    EXPECT_FLOAT_EQ(voices.begin()->second.sound.volume, 0.2f);
    EXPECT_TRUE(voices.begin()->second.sound.muted);
}

TEST_F(AudioFixture, UnknownClipsLogOnceAndPlaySilence) {
    ScopedLogRecorder log;
    emitter.PlayOneShot("nope");
    emitter.PlayOneShot("nope");
    EXPECT_EQ(log.count("Sounds: no clip named \"nope\"; it plays as silence"), 1);
    // The log line appears once per name, but both attempts are still recorded, marked as missing.
    ASSERT_EQ(rec().count("nope"), 2);
    EXPECT_TRUE(rec().last("nope")->missing);
    emitter.clip = "nope";
    emitter.Play();
    engine.frame(1 / 60.f);
    EXPECT_FALSE(emitter.isPlaying());
}

TEST_F(AudioFixture, DisabledOrClipLessEmittersPlayNothing) {
    ScopedLogRecorder log;
    emitter.Play();  // no clip set
    EXPECT_TRUE(log.contains("GameManager/AudioSource.Play: no clip set; nothing played"));
    emitter.setEnabled(false);
    emitter.PlayOneShot("click");
    EXPECT_TRUE(log.contains(
        "GameManager/AudioSource.PlayOneShot: the emitter is disabled; \"click\" not played"));
    EXPECT_TRUE(rec().played().empty());
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnEnableAndDeactivationStops) {
    GameObject& o = engine.createObject("Ambience");
    // Inactive before the component is added, so that playOnAwake and the clip are set by the time
    // the emitter is first enabled.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = "hide_loop";
    s.loop = true;
    s.playOnAwake = true;
    EXPECT_TRUE(rec().played().empty());
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(rec().activeVoices().empty());
    o.SetActive(true);
    engine.Destroy(o);
    // The voice is checked after a frame has run, which gives the destruction time to complete.
    engine.frame(1 / 60.f);
    EXPECT_TRUE(rec().activeVoices().empty());
}

TEST_F(AudioFixture, ListenerVolumeAndANewBackendCarryOn) {
    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(rec().listenerVolume(), 1.0f);
    AudioListener::setVolume(0.25f);
    AudioListener::setPause(true);
    EXPECT_FLOAT_EQ(rec().listenerVolume(), 0.25f);
    EXPECT_TRUE(rec().paused());

    emitter.clip = "hide_loop";
    emitter.loop = true;
    emitter.Play();
    auto fresh = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which empties fresh.
    RecordingAudioBackend* second = fresh.get();
    audio.setBackend(std::move(fresh));
    EXPECT_EQ(audio.recording(), second);
    // The loop was started on the old backend; the system has to start it again on the new one,
    // along with the listener's volume and pause.
    EXPECT_NE(second->activeLoop("hide_loop"), nullptr);
    EXPECT_FLOAT_EQ(second->listenerVolume(), 0.25f);
    EXPECT_TRUE(second->paused());
}

}  // namespace
}  // namespace vh
