/*
 * Mixes voices in software into a float buffer. add() cleans the settings and files the voice
 * under a new number, the setters reach it by that number, and mix() reads its clip at a
 * fractional position kept between calls, so consecutive blocks join up. mix() also removes ended
 * voices, after which calls with their number do nothing.
 */
#include "engine/audio/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace vh {
namespace {
float sane(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

VoiceId AudioMixer::add(std::shared_ptr<const AudioClip> clip, const VoiceSettings& s) {
    // Voice numbers start at 1, which leaves 0 free for "no voice". Refusing empty clips here also
    // lets mix() read s[0] and wrap by the length without checking.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.settings = s;
    v.settings.volume = sane(s.volume, 0, 1, 0);
    v.settings.pitch = sane(s.pitch, 0.01f, 8, 1);
    const VoiceId id = next_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioMixer::stop(VoiceId voice) { voices_.erase(voice); }

void AudioMixer::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void AudioMixer::setVolume(VoiceId voice, float volume, bool muted) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.settings.volume = sane(volume, 0, 1, 0);
        it->second.settings.muted = muted;
    }
}

void AudioMixer::setMasterVolume(float volume) { master_ = sane(volume, 0, 1, 0); }
void AudioMixer::setPaused(bool paused) { paused_ = paused; }

void AudioMixer::mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0 || outputRate <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    // The buffer is already zeroed at this point, so a pause yields silence and leaves the
    // positions where they are.
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output advances
        // by 0.5.
        const double step = v.settings.pitch * v.clip->sampleRate / outputRate;
        // A muted voice still advances, so after unmuting it is heard where it would have been.
        const float gain = v.settings.muted ? 0.0f : v.settings.volume * master_;
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.settings.loop) {
                    ended = true;
                    break;
                }
                // The remainder is kept rather than restarting at 0, so loops do not drift:
                // position 100.5 in a clip of 100 samples becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample a loop blends into its first one, and a one-shot into silence.
            const float next = i + 1 < s.size() ? s[i + 1] : (v.settings.loop ? s[0] : 0.0f);
            const float sample = (s[i] + (next - s[i]) * frac) * gain;
            for (int c = 0; c < channels; ++c) out[f * channels + c] += sample;
            v.position += step;
        }
        // The second test catches a voice that used up its clip on the last frame of the block, so
        // playing() turns false now rather than a block later.
        if (ended || (!v.settings.loop && v.position >= length)) it = voices_.erase(it);
        else ++it;
    }
    // Clamped only after all voices are summed: two samples of 0.8 make 1.6 and come out as 1.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace vh
