#pragma once
// Sound out of the speakers: the AudioMixer behind an SDL audio device. When
// no device opens (a machine without sound) it says so in one log line and
// plays nothing; the game never notices.
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/desktop/AudioMixer.h"

namespace vh {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool hasDevice() const { return device_ != 0; }
    // The window lost (true) or regained focus: silence without touching the game's own pause.
    void setFocusMuted(bool muted);

    void playOneShot(const PlayRequest& request) override;
    VoiceId startVoice(const PlayRequest& request) override;
    void stopVoice(VoiceId voice) override;
    void setVoicePaused(VoiceId voice, bool paused) override;
    void setVoiceVolume(VoiceId voice, float volume, bool muted) override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    class Lock;

    AudioMixer mixer_;
    std::uint32_t device_ = 0;
    int channels_ = 2;
    int rate_ = 44100;
    bool ownsSubsystem_ = false;
    VoiceId silentVoices_ = 1u << 30;  // ids handed out while there is no device
};

}  // namespace vh
