#pragma once
// Where sounds go: OpenAL in the window client, a recording headless.
// Volumes here are the sound's own (emitter volume x one-shot scale, 0..1); the
// mix carries what space and the volume settings do to it (gain, pan,
// direction). The backend applies the listener volume and the global pause on top.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSpatial.h"

namespace vh {

using VoiceId = std::uint64_t;  // 0 is no voice

struct PlayRequest {
    // The samples, for a backend that plays them (null for an unknown clip, and
    // for a backend that plays nothing: it is not kept waiting for the synthesis).
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    bool clipKnown = false;  // false: an unknown clip, played as silence
    double clipLength = 0;   // seconds
    float volume = 1;        // 0..1
    float pitch = 1;         // playback speed
    bool loop = false;
    bool muted = false;
    AudioGroup group = AudioGroup::Effects;
    VoiceMix mix;         // at the moment it starts
    std::string source;   // name of the emitting object
    double gameTime = 0;  // when it was asked for (s)
    double realTime = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // False for a backend that never reads a clip's samples.
    virtual bool playsSamples() const { return true; }
    // Fire and forget; overlapping one-shots mix.
    virtual void playOneShot(const PlayRequest& request) = 0;
    // An emitter's own clip (looped or not), controllable until it is stopped.
    virtual VoiceId startVoice(const PlayRequest& request) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume, bool muted) = 0;
    // Where a playing voice now sits for the listener (it or the listener moved).
    virtual void setVoiceMix(VoiceId voice, const VoiceMix& mix) = 0;
    virtual void setListenerVolume(float volume) = 0;  // 0..1
    virtual void setPaused(bool paused) = 0;           // the whole output (focus loss)
    // Once a frame, after the emitters: frees what has finished playing.
    virtual void update() {}
};

}  // namespace vh
