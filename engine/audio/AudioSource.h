#pragma once
// A sound emitter: plays its own clip (once or looped) and one-shots at its
// object. Playback follows unscaled time: pausing the game does not stop sounds.
// With spatialBlend above 0 it is heard from where it stands: quieter with
// distance (minDistance, maxDistance, rolloffMode), from the side it is on, and
// muffled behind walls and closed doors. The default (0) plays flat, as a
// menu sound should.
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/core/Component.h"

namespace vh {

class AudioSystem;

class AudioSource : public Component {
    VH_COMPONENT(AudioSource)
public:
    std::string clip;  // clip name in the sound library; empty for none
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed (> 0)
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` whenever the emitter becomes enabled
    bool mute = false;         // plays on, silently
    float spatialBlend = 0;    // 0 flat (2D) .. 1 positional (3D)
    float minDistance = 1;     // units
    float maxDistance = 25;
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;
    float spread = 0;  // 0 a point .. 1 heard all around (an area's room tone)
    AudioGroup output = AudioGroup::Effects;  // which volume setting applies
    bool occlusion = true;  // walls muffle it (an area's room tone sets this false)

    SpatialSettings spatialSettings() const {
        return {spatialBlend, minDistance, maxDistance, rolloffMode, spread};
    }

    // Starts `clip` from its beginning (restarting it when playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until the clip ends (never ends when looped) or Stop; false while paused.
    bool isPlaying() const;
    // Plays a clip once at volume x volumeScale, over whatever else plays.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    float time() const;  // seconds into the playing clip

    void describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    bool canPlay(const std::string& clipName, const char* operation) const;
    float effectiveVolume(float scale = 1) const;
    double elapsed() const;  // seconds of the clip played so far
    bool finished() const;
    void startVoice();
    void stopVoice();
    // Called by AudioSystem each frame while the clip plays; false once it has ended.
    bool tick();

    VoiceId voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double startRealTime_ = 0;
    double pausedRealTime_ = 0;
    double length_ = 0;  // of the playing clip (s)
    float pushedVolume_ = -1;
    bool pushedMute_ = false;
    VoiceMix pushedMix_;
};

}  // namespace vh
