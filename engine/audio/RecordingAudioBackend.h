#pragma once
// The headless backend: plays nothing and remembers everything, so tests and
// the scenario runner can check what played, when, how loud and from where.
#include <map>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace vh {

struct PlayedSound {
    std::string clip;
    float volume = 1;  // the sound's own volume (emitter volume x one-shot scale)
    float pitch = 1;
    bool looped = false;
    bool oneShot = false;
    bool muted = false;
    bool missing = false;  // no clip of that name: silence
    AudioGroup group = AudioGroup::Effects;
    // At the listener: volume x distance x occlusion x the group's volume (0 when
    // muted), and the side it comes from (-1 left .. 1 right). Updated while a
    // voice plays; a one-shot keeps what it started with.
    float gain = 1;
    float pan = 0;
    bool occluded = false;
    float distance = 0;
    std::string source;  // emitting object
    double gameTime = 0;
    double realTime = 0;
};

class RecordingAudioBackend : public AudioBackend {
public:
    bool playsSamples() const override { return false; }
    void playOneShot(const PlayRequest& request) override;
    VoiceId startVoice(const PlayRequest& request) override;
    void stopVoice(VoiceId voice) override;
    void setVoicePaused(VoiceId voice, bool paused) override;
    void setVoiceVolume(VoiceId voice, float volume, bool muted) override;
    void setVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    void setPaused(bool paused) override { paused_ = paused; }

    // Every sound started, in order (one-shots and emitter clips).
    const std::vector<PlayedSound>& played() const { return played_; }
    int count(std::string_view clip) const;
    const PlayedSound* last(std::string_view clip) const;  // null when it never played
    void clear() { played_.clear(); }

    struct Voice {
        PlayedSound sound;
        bool paused = false;
        VoiceMix mix;
    };
    const std::map<VoiceId, Voice>& activeVoices() const { return voices_; }
    bool isVoiceActive(VoiceId voice) const { return voices_.count(voice) != 0; }
    // The active looped voice of that clip, or null.
    const Voice* activeLoop(std::string_view clip) const;
    // The active voice (looped or not) of that clip from that emitter, or null.
    const Voice* activeVoice(std::string_view clip, std::string_view source = {}) const;
    float listenerVolume() const { return listenerVolume_; }
    bool paused() const { return paused_; }

private:
    static PlayedSound record(const PlayRequest& request, bool oneShot);
    static void applyMix(PlayedSound& s, const VoiceMix& mix);
    std::vector<PlayedSound> played_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace vh
