/*
 * Checks how an emitter's place relative to the listener becomes gain and pan. A test moves the
 * emitter, the listener or the world, plays a clip and reads the numbers the recording backend
 * received. One-shots get their values when they start, while a playing voice is updated each
 * frame. The listener follows a camera and is refreshed by a frame, so tests run one after
 * changing a camera. Volume is 1 unless set, which lets a gain be read directly as fall-off,
 * occlusion or group volume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SpatialModel.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "tests/support/TestBox.h"

namespace vh {
namespace {

AudioClip steadyClip(const std::string& name, double seconds) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.25f);
    return c;
}

// The listener at the origin looking down +z; an emitter fully positional.
struct SpatialFixture : ::testing::Test {
    Engine engine;
    AudioSystem& audio = engine.system<AudioSystem>();
    GameObject& ears = engine.createObject("CameraRig");
    GameObject& vossa = engine.createObject("Vossa");
    AudioSource& voice = vossa.AddComponent<AudioSource>();

    void SetUp() override {
        ears.AddComponent<Camera>();
        audio.library().loadFromText(R"({"clips":{}})", "empty.json");
        audio.library().add(steadyClip("step", 0.1));
        audio.library().add(steadyClip("breath", 2.0));
        // With blend 1 and distances from 1 to 20, the default logarithmic fall-off is simply 1 /
        // distance between those limits, which the expected numbers below rely on.
        voice.spatialBlend = 1;
        voice.minDistance = 1;
        voice.maxDistance = 20;
    }
    RecordingAudioBackend& rec() { return *audio.recording(); }
    // Plays one step from p and returns the backend's newest entry. It is a reference into the
    // record, so the tests read it before playing the next sound.
    const PlayedSound& stepAt(Vec3 p) {
        vossa.transform().setPosition(p);
        // Moved transforms have to reach the physics world first, because occlusion is tested
        // against colliders there.
        Physics::SyncTransforms();
        voice.PlayOneShot("step");
        return rec().played().back();
    }
};

TEST_F(SpatialFixture, StepsGrowLouderAsSheNearsByEachRolloff) {
    struct Case {
        AudioRolloff rolloff;
        float distance, gain;
    };
    // Logarithmic is min / distance, with the distance held between 1 and 20: at 8 it is 1 / 8 =
    // 0.125, at 40 it is 1 / 20 = 0.05. Linear is (20 - distance) / (20 - 1): at 10.5 it is 9.5 /
    // 19 = 0.5, and from 20 on it is 0.
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 1.0f},
        {AudioRolloff::Logarithmic, 2, 0.5f},
        {AudioRolloff::Logarithmic, 8, 0.125f},
        {AudioRolloff::Logarithmic, 40, 0.05f},  // held at max
        {AudioRolloff::Linear, 1, 1.0f},
        {AudioRolloff::Linear, 10.5f, 0.5f},
        {AudioRolloff::Linear, 20, 0.0f},
        {AudioRolloff::Linear, 60, 0.0f},
    };
    for (const Case& c : cases) {
        voice.rolloffMode = c.rolloff;
        const PlayedSound& s = stepAt({0, 0, c.distance});
        EXPECT_NEAR(s.gain, c.gain, 1e-4f) << "distance " << c.distance;
        // The reported distance is the real one, 40 or 60 included; the limit applies to the gain
        // alone.
        EXPECT_NEAR(s.distance, c.distance, 1e-4f);
        EXPECT_NEAR(s.pan, 0.0f, 1e-4f);  // straight ahead
    }
    float previous = 0;
    // The mode is still Linear from the last case. The walk starts at 18, where the gain is 2 /
    // 19, because at 20 it would be 0 and fail the strict comparison with previous.
    for (float z = 18; z >= 1; z -= 1) {  // she walks up to the listener
        const float g = stepAt({0, 0, z}).gain;
        EXPECT_GT(g, previous);
        previous = g;
    }
}

TEST_F(SpatialFixture, PanTellsTheSideAsTheListenerTurns) {
    EXPECT_NEAR(stepAt({-5, 0, 0}).pan, -1.0f, 1e-4f);
    EXPECT_NEAR(stepAt({5, 0, 0}).pan, 1.0f, 1e-4f);
    // Pan is the sideways part of the direction: -3 / sqrt(9 + 9) = -0.707.
    EXPECT_NEAR(stepAt({-3, 0, 3}).pan, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(stepAt({0, 0, -4}).pan, 0.0f, 1e-4f);  // behind: centred
    ears.transform().setEulerAngles({0, -90, 0});      // the listener turns to face -x
    engine.runFrames(1);
    EXPECT_NEAR(stepAt({-5, 0, 0}).pan, 0.0f, 1e-4f);
    // Facing -x, the listener has +z on the right, so what was straight ahead is now fully to that
    // side.
    EXPECT_NEAR(stepAt({0, 0, 5}).pan, 1.0f, 1e-4f);
    // Inside minDistance the pan shrinks with the distance: 1 * 0.5 / 1 = 0.5. Without this a
    // sound passing through the listener would jump from one side to the other.
    EXPECT_NEAR(stepAt({0, 0, 0.5f}).pan, 0.5f, 1e-4f);  // inside minDistance: spread around
    voice.spread = 0.75f;  // a room's tone: mostly all around, wherever it is
    // Spread takes its share off the pan: 1 * (1 - 0.75) = 0.25. The gain at 10 stays 1 / 10.
    EXPECT_NEAR(stepAt({0, 0, 10}).pan, 0.25f, 1e-4f);
    EXPECT_NEAR(rec().played().back().gain, 0.1f, 1e-4f);  // falls off all the same
    voice.spread = 0;
    voice.spatialBlend = 0.5f;  // half flat: half as far to the side, less fall-off
    const PlayedSound& half = stepAt({0, 0, 4});
    EXPECT_NEAR(half.pan, 0.5f, 1e-4f);
    // Half of the flat gain 1 plus half of the positional gain 1 / 4 makes 0.625.
    EXPECT_NEAR(half.gain, 0.5f * (1 + 0.25f), 1e-4f);
}

TEST_F(SpatialFixture, FlatSoundsStayFlatAndNoCameraMeansFlat) {
    voice.spatialBlend = 0;
    voice.volume = 0.6f;
    const PlayedSound& flat = stepAt({-15, 0, 15});
    EXPECT_FLOAT_EQ(flat.gain, 0.6f);
    EXPECT_FLOAT_EQ(flat.pan, 0.0f);
    voice.spatialBlend = 1;
    ears.GetComponent<Camera>()->setEnabled(false);
    // The listener notices the disabled camera in this frame. With no camera left the emitter is
    // treated as flat, so the gain is the volume of 0.6 despite a distance of about 21.
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(stepAt({-15, 0, 15}).gain, 0.6f);
}

TEST_F(SpatialFixture, AWallOrAClosedDoorMuffles) {
    // Copied as a number, since it is the baseline for every later comparison in this test.
    const float open = stepAt({0, 0, 4}).gain;
    EXPECT_FALSE(rec().played().back().occluded);
    // The wall stands at z = 2, halfway along the line from the listener at the origin to the
    // emitter at z = 4.
    GameObject& wall = testing::box(engine, "Wall", {0, 0, 2}, {4, 3, 0.2f});
    Physics::SyncTransforms();
    const PlayedSound& behindWall = stepAt({0, 0, 4});
    EXPECT_TRUE(behindWall.occluded);
    EXPECT_NEAR(behindWall.gain, open * SpatialModel::kOcclusionGain, 1e-4f);
    engine.Destroy(wall);
    // Destruction completes with a frame; a wall still present would spoil the open-door check
    // below.
    engine.runFrames(1);

    // A door leaf: a kinematic body with its panel, swung about its hinge.
    GameObject& leaf = engine.createObject("Leaf");
    // The leaf's origin is the hinge: the panel is 1.6 wide and centred on x = 0, so its left edge
    // is at -0.8.
    leaf.transform().setPosition({-0.8f, 0, 2});
    leaf.AddComponent<Rigidbody>().isKinematic = true;
    testing::box(engine, "Panel", {0, 0, 2}, {1.6f, 2.4f, 0.1f}, false, &leaf.transform());
    engine.runFrames(1);
    EXPECT_TRUE(stepAt({0, 0, 4}).occluded);
    // A quarter turn swings the panel into the plane x = -0.8, clear of the line of sight along x
    // = 0.
    leaf.transform().setEulerAngles({0, 90, 0});  // open
    engine.runFrames(1);
    EXPECT_FALSE(stepAt({0, 0, 4}).occluded);
    EXPECT_NEAR(rec().played().back().gain, open, 1e-4f);

    // The emitter's own colliders (a creaking leaf) do not muffle it.
    leaf.transform().setEulerAngles({0, 0, 0});
    auto& creak = leaf.AddComponent<AudioSource>();
    creak.spatialBlend = 1;
    engine.runFrames(1);
    creak.PlayOneShot("step");
    // The collider sits on the child panel, not on the leaf that carries the emitter, and still
    // counts as the emitter's own.
    EXPECT_FALSE(rec().played().back().occluded);
}

TEST_F(SpatialFixture, APlayingVoiceFollowsItsEmitterAndTheListener) {
    voice.clip = "breath";
    voice.loop = true;
    vossa.transform().setPosition({6, 0, 0});
    voice.Play();
    engine.runFrames(1);
    // The pointer is kept across the frames below: the same voice is updated in place, not
    // replaced by a new one.
    const auto* v = rec().activeVoice("breath", "Vossa");
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->sound.pan, 1.0f, 1e-4f);
    EXPECT_NEAR(v->sound.gain, 1.0f / 6, 1e-4f);
    vossa.transform().setPosition({-2, 0, 0});
    engine.runFrames(1);
    EXPECT_NEAR(v->sound.pan, -1.0f, 1e-4f);
    EXPECT_NEAR(v->sound.gain, 0.5f, 1e-4f);
    ears.transform().setPosition({-2, 0, -3});
    engine.runFrames(1);
    // Now the listener is 3 behind the emitter on the same x, so the sound is straight ahead at
    // distance 3.
    EXPECT_NEAR(v->sound.pan, 0.0f, 1e-4f);
    EXPECT_NEAR(v->sound.distance, 3.0f, 1e-4f);
    voice.mute = true;
    engine.runFrames(1);
    // Mute shows up as zero gain while the voice stays alive.
    EXPECT_FLOAT_EQ(v->sound.gain, 0.0f);
}

TEST_F(SpatialFixture, TheListenerIsTheFullScreenCameraDrawnLast) {
    GameObject& rig = engine.createObject("Rig");
    rig.AddComponent<Camera>().depth = 0.5f;
    rig.transform().setPosition({10, 0, 0});
    GameObject& minimap = engine.createObject("Minimap");
    auto& map = minimap.AddComponent<Camera>();
    // The highest depth of the three, but the map's rect covers only part of the screen, so it
    // must not become the listener.
    map.depth = 3;
    map.rect = {0.01f, 0.62f, 0.22f, 0.36f};
    minimap.transform().setPosition({-50, 40, 0});
    engine.runFrames(1);
    EXPECT_EQ(audio.listener().position, Vec3(10, 0, 0));
    rig.SetActive(false);
    // With the rig inactive, the choice falls back to the fixture's camera at the origin.
    engine.runFrames(1);
    EXPECT_EQ(audio.listener().position, Vec3(0, 0, 0));
}

TEST_F(SpatialFixture, BadSpatialValuesFallBackToSaneOnes) {
    voice.minDistance = std::nanf("");
    voice.maxDistance = -3;
    voice.spatialBlend = 7;
    const PlayedSound& s = stepAt({0, 0, 2});
    EXPECT_TRUE(std::isfinite(s.gain));
    // 1 / 2 at distance 2: the NaN minimum counts as 1, the blend of 7 as 1, and the negative
    // maximum does not cut the distance short.
    EXPECT_NEAR(s.gain, 0.5f, 1e-4f);          // min 1, full blend
    vossa.transform().setPosition({0, 0, 0});  // on the listener: no direction, centred
    voice.PlayOneShot("step");
    // At distance 0 there is no direction to normalize, so pan must come out as 0 rather than NaN.
    EXPECT_FLOAT_EQ(rec().played().back().pan, 0.0f);
    EXPECT_FLOAT_EQ(rec().played().back().gain, 1.0f);
}

TEST_F(SpatialFixture, VolumeSettingsScaleTheirGroupsAndKeysStoreThem) {
    auto& prefs = engine.system<Preferences>();
    auto& input = engine.system<InputSystem>();
    GameObject& band = engine.createObject("Music");
    auto& music = band.AddComponent<AudioSource>();
    music.output = AudioGroup::Music;
    music.PlayOneShot("step");
    EXPECT_FLOAT_EQ(rec().played().back().gain, 1.0f);

    // A key counts when it goes down, so each step needs a press and a release with a frame after
    // each. From 100, three steps of 10 give 70.
    for (int i = 0; i < 3; ++i) {  // music down three steps
        input.pressKey(KeyCode::F7);
        engine.runFrames(1);
        input.releaseKey(KeyCode::F7);
        engine.runFrames(1);
    }
    EXPECT_EQ(prefs.getInt(AudioSettings::kMusicKey), 70);
    music.PlayOneShot("step");
    EXPECT_NEAR(rec().played().back().gain, 0.7f, 1e-5f);
    EXPECT_NEAR(stepAt({0, 0, 2}).gain, 0.5f, 1e-5f);  // effects untouched

    prefs.setInt(AudioSettings::kEffectsKey, 40);
    // The effects group is at 40 percent, and 0.5 * 0.4 = 0.2. The new setting applies to the next
    // sound without a frame in between.
    EXPECT_NEAR(stepAt({0, 0, 2}).gain, 0.2f, 1e-5f);
    prefs.setInt(AudioSettings::kMasterKey, 250);  // hand-edited file: clamped
    input.pressKey(KeyCode::F5);
    engine.runFrames(1);
    // 250 is taken as 100 before the step down, which gives 90 rather than 240.
    EXPECT_EQ(prefs.getInt(AudioSettings::kMasterKey), 90);
    audio.setListenerVolume(0.5f);
    // The master setting scales the listener's volume, not the gain of single sounds: 0.5 * 0.9 =
    // 0.45.
    EXPECT_NEAR(rec().listenerVolume(), 0.45f, 1e-5f);
    prefs.clear();  // a reset: full volume again
    engine.runFrames(1);
    // Clearing removes the stored master value but not the listener volume of 0.5, which was set
    // on the audio system.
    EXPECT_NEAR(rec().listenerVolume(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace vh
