#pragma once
// Our mixer: any number of voices (one-shots and emitter clips, looped or
// not) summed into the output at their own volume and pitch, then the master
// volume. Not thread-safe by itself: the SDL backend calls it under the audio
// device's lock.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace vh {

class AudioMixer {
public:
    struct VoiceSettings {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool muted = false;
    };

    // A null or empty clip gives no voice (0).
    VoiceId add(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void stop(VoiceId voice);
    void setPaused(VoiceId voice, bool paused);
    void setVolume(VoiceId voice, float volume, bool muted);
    void setMasterVolume(float volume);  // clamped to 0..1
    void setPaused(bool paused);         // everything holds its place
    void clear() { voices_.clear(); }

    // Adds `frames` frames of interleaved output (`channels` per frame) at
    // `outputRate` to silence in `out`. Voices that reach their end go.
    void mix(float* out, int frames, int channels, int outputRate);

    std::size_t voiceCount() const { return voices_.size(); }
    bool playing(VoiceId voice) const { return voices_.count(voice) != 0; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // in clip samples
        bool paused = false;
    };
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace vh
