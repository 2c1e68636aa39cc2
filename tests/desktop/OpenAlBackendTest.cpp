// The real mix, rendered to memory through OpenAL's loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/desktop/OpenAlAudioBackend.h"

namespace vh {
namespace {

// The sine has amplitude 0.5, which leaves headroom in the mix. A whole number of cycles, such as
// 440 in 1.0 s, lets a looped clip join end to start without a jump.
std::shared_ptr<const AudioClip> hum(double seconds, float freq = 440) {
    auto c = std::make_shared<AudioClip>();
    c->name = "hum";
    c->samples.resize(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = 0.5f * std::sin(2 * 3.14159265f * freq * static_cast<float>(i) /
                                        AudioClip::kSampleRate);
    return c;
}

// Left and right hold sums of squares while render() loops and RMS levels once it returns; peak is
// the largest absolute sample of either channel.
struct Levels {
    double left = 0, right = 0, peak = 0;
};

// Output is interleaved stereo, so frame i sits at 2i and 2i + 1. Each call moves playback on,
// which is why tests render and discard a block after a change before measuring. frames must be
// above zero, as the sums are divided by it.
Levels render(OpenAlAudioBackend& b, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    EXPECT_TRUE(b.render(out.data(), frames));
    Levels l;
    for (int i = 0; i < frames; ++i) {
        l.left += out[2 * i] * out[2 * i];
        l.right += out[2 * i + 1] * out[2 * i + 1];
        l.peak =
            std::max<double>(l.peak, std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1])));
    }
    l.left = std::sqrt(l.left / frames);
    l.right = std::sqrt(l.right / frames);
    return l;
}

// Looping is the default so that a voice outlasts the blocks being measured; one-shot tests pass
// false.
PlayRequest request(std::shared_ptr<const AudioClip> clip, VoiceMix mix, bool loop = true) {
    PlayRequest r;
    r.clip = std::move(clip);
    r.clipName = "hum";
    r.loop = loop;
    r.mix = mix;
    return r;
}

// A fully positional mix, in contrast to the flat VoiceMix{}. Negative x is left, positive x is
// right.
VoiceMix from(Vec3 direction, float gain = 1, bool occluded = false) {
    VoiceMix m;
    m.blend = 1;
    m.spread = 0;
    m.direction = direction;
    m.gain = gain;
    m.occluded = occluded;
    return m;
}

// Each test gets its own device, so voice counts start at zero. A failed assertion in SetUp keeps
// the test body from running on a null pointer.
struct OpenAlFixture : ::testing::Test {
    std::unique_ptr<OpenAlAudioBackend> al = OpenAlAudioBackend::loopback(44100);
    void SetUp() override { ASSERT_NE(al, nullptr); }
};

TEST(OpenAlHeadphones, HrtfStillTellsTheSide) {
    auto al = OpenAlAudioBackend::loopback(44100, true);
    ASSERT_NE(al, nullptr);
    EXPECT_TRUE(al->hrtf());
    al->startVoice(request(hum(1.0), from({-1, 0, 0})));
    render(*al, 2048);
    const Levels l = render(*al, 8192);
    EXPECT_GT(l.left, 1.5 * l.right);  // about 5 dB at 440 Hz
}

TEST_F(OpenAlFixture, PositionalVoicesComeFromTheirSideAndFlatOnesFromTheMiddle) {
    const VoiceId v = al->startVoice(request(hum(1.0), from({-1, 0, 0})));
    render(*al, 2048);  // past the start-up fade
    Levels left = render(*al, 8192);
    EXPECT_GT(left.left, 3 * left.right);
    al->setVoiceMix(v, from({1, 0, 0}));
    render(*al, 2048);
    Levels right = render(*al, 8192);
    EXPECT_GT(right.right, 3 * right.left);
    al->setVoiceMix(v, VoiceMix{});  // flat
    render(*al, 2048);
    Levels flat = render(*al, 8192);
    EXPECT_NEAR(flat.left / flat.right, 1.0, 0.05);
    EXPECT_LE(flat.peak, 1.0);
}

TEST_F(OpenAlFixture, GainAndTheMuffleOfAnOccludedVoiceLowerTheLevel) {
    const auto clip = hum(1.0, 3000);
    const VoiceId v = al->startVoice(request(clip, from({0, 0, 1})));
    render(*al, 2048);
    const Levels near = render(*al, 8192);
    al->setVoiceMix(v, from({0, 0, 1}, 0.25f));
    render(*al, 2048);
    const Levels far = render(*al, 8192);
    // Gain is linear in amplitude: a quarter of the gain gives a quarter of the RMS.
    EXPECT_NEAR(far.left / near.left, 0.25, 0.05);
    al->setVoiceMix(v, from({0, 0, 1}, 0.25f, true));
    render(*al, 2048);
    const Levels muffled = render(*al, 8192);
    // Compared with far, which has the same 0.25 gain, so only the occlusion can account for the
    // drop.
    EXPECT_LT(muffled.left, 0.7 * far.left);  // the highs of a 3 kHz hum are cut
    al->setListenerVolume(0);
    render(*al, 4096);
    EXPECT_LT(render(*al, 4096).peak, 1e-3);
}

TEST_F(OpenAlFixture, FinishedOneShotsFreeTheirSourceAndPauseHoldsSilence) {
    al->playOneShot(request(hum(0.05), VoiceMix{}, false));
    EXPECT_EQ(al->voiceCount(), 1u);
    // 8820 frames are 0.2 s at 44100 Hz, well past the end of the 0.05 s clip. The count is
    // checked after update().
    render(*al, 4410 * 2);
    al->update();
    EXPECT_EQ(al->voiceCount(), 0u);
    const VoiceId v = al->startVoice(request(hum(1.0), VoiceMix{}));
    al->setPaused(true);
    // Nothing is discarded first here: the pause must silence the very first frame.
    EXPECT_LT(render(*al, 2048).peak, 1e-6);
    al->setPaused(false);
    render(*al, 1024);
    EXPECT_GT(render(*al, 2048).peak, 0.1);
    al->stopVoice(v);
    EXPECT_EQ(al->voiceCount(), 0u);
}

TEST_F(OpenAlFixture, UnknownClipsAndTooManyVoicesPlaySilentlyWithoutFailing) {
    const VoiceId silent = al->startVoice(request(nullptr, VoiceMix{}));
    // Even without a clip the caller gets a nonzero id, which the later calls must accept.
    EXPECT_NE(silent, 0u);
    al->setVoiceMix(silent, from({1, 0, 0}));
    al->stopVoice(silent);
    const auto clip = hum(1.0);
    // No rendering happens inside the loop, so no one-shot can finish and make room for the ten
    // extra requests.
    for (int i = 0; i < OpenAlAudioBackend::kMaxVoices + 10; ++i)
        al->playOneShot(request(clip, VoiceMix{0.01f}, false));
    EXPECT_EQ(al->voiceCount(), static_cast<std::size_t>(OpenAlAudioBackend::kMaxVoices));
    EXPECT_LE(render(*al, 4096).peak, 1.0);
}

}  // namespace
}  // namespace vh
