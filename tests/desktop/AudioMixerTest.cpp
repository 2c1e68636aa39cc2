/*
 * Feeds clips of one constant value to a mixer, renders a few frames into a buffer and compares
 * single samples with values worked out by hand. As a clip's samples are all equal, a result
 * depends on volume, pausing and clamping and not on the position in the clip. Each call of mix()
 * also moves the voices on, so the order and length of the calls decide which voices are still
 * alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/desktop/AudioMixer.h"

namespace vh {
namespace {

std::shared_ptr<const AudioClip> constantClip(float value, int samples, int rate = AudioClip::kSampleRate) {
    auto c = std::make_shared<AudioClip>();
    c->samples.assign(static_cast<std::size_t>(samples), value);
    c->sampleRate = rate;
    return c;
}

std::vector<float> mix(AudioMixer& m, int frames, int channels = 2) {
    // The buffer starts at 99, far outside the audio range, so a check for 0 shows that the mixer
    // wrote silence and did not just leave the buffer alone.
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);
    m.mix(out.data(), frames, channels, AudioClip::kSampleRate);
    return out;
}

TEST(AudioMixer, OverlappingVoicesAddAtTheirVolumesUnderTheMaster) {
    AudioMixer m;
    m.add(constantClip(0.5f, 100), {0.4f, 1, false, false});
    m.add(constantClip(0.5f, 100), {0.2f, 1, false, false});
    m.setMasterVolume(0.5f);
    const auto out = mix(m, 10);
    // (0.2 + 0.1) * 0.5 = 0.15.
    EXPECT_NEAR(out[0], (0.5f * 0.4f + 0.5f * 0.2f) * 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(out[0], out[1]);  // both channels
}

TEST(AudioMixer, OneShotsEndAndLoopsWrap) {
    AudioMixer m;
    const VoiceId once = m.add(constantClip(1, 8), {1, 1, false, false});
    const VoiceId loop = m.add(constantClip(0.25f, 8), {1, 1, true, false});
    const auto out = mix(m, 12, 1);
    // Index 7 is the last frame of the 8-sample one-shot, where both voices still sound.
    EXPECT_FLOAT_EQ(out[7], 1.0f);     // clamped sum of 1 + 0.25
    EXPECT_FLOAT_EQ(out[10], 0.25f);   // the one-shot is over, the loop goes on
    EXPECT_FALSE(m.playing(once));
    EXPECT_TRUE(m.playing(loop));
}

TEST(AudioMixer, PausedMutedAndStoppedVoicesAreSilent) {
    AudioMixer m;
    const VoiceId a = m.add(constantClip(0.5f, 1000), {1, 1, true, false});
    m.setPaused(a, true);
    EXPECT_FLOAT_EQ(mix(m, 4)[0], 0.0f);
    m.setPaused(a, false);
    m.setVolume(a, 1, true);
    EXPECT_FLOAT_EQ(mix(m, 4)[0], 0.0f);
    m.setVolume(a, 1, false);
    m.setPaused(true);
    EXPECT_FLOAT_EQ(mix(m, 4)[0], 0.0f);
    m.setPaused(false);
    EXPECT_FLOAT_EQ(mix(m, 4)[0], 0.5f);
    m.stop(a);
    // The voice is gone at once after stop(), with no mix() in between.
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(AudioMixer, PitchAndSampleRateSetTheSpeed) {
    AudioMixer m;
    // A clip at half the output rate lasts twice as many output frames; pitch 2 halves that again.
    m.add(constantClip(1, 100, AudioClip::kSampleRate / 2), {1, 2, false, false});
    // 100 samples last 200 frames at half the rate and 100 at pitch 2: after 99 the voice lives,
    // and two more carry it past its end.
    mix(m, 99, 1);
    EXPECT_EQ(m.voiceCount(), 1u);
    mix(m, 2, 1);
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(AudioMixer, BadInputGivesNoVoiceAndNoNoise) {
    AudioMixer m;
    // 0 is the id that means no voice; a null clip and an empty one both give it.
    EXPECT_EQ(m.add(nullptr, {}), 0u);
    EXPECT_EQ(m.add(constantClip(1, 0), {}), 0u);
    const VoiceId v = m.add(constantClip(1, 10), {std::numeric_limits<float>::quiet_NaN(), -3, false, false});
    ASSERT_NE(v, 0u);
    EXPECT_FLOAT_EQ(mix(m, 2, 1)[0], 0.0f);  // NaN volume reads as silence
    m.mix(nullptr, 0, 2, 44100);             // nothing to do, nothing touched
}

}  // namespace
}  // namespace vh
