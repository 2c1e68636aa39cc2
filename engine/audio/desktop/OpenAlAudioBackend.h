#pragma once
// Sound out of the speakers through OpenAL: one OpenAL source per voice, put
// where the voice's mix says (relative to the listener, HRTF where the device
// has it), the low-pass of a muffled sound on occluded voices, and OpenAL's own
// mixing and resampling. Distance and occlusion gains come from SpatialModel, so
// the speakers play what the recording backend reports. When no device opens
// (a machine without sound) it says so in one log line and plays nothing.
//
// A loopback backend renders into memory instead of a device: a WAV of what a
// player would hear, and tests of the real mix.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace vh {

class OpenAlAudioBackend : public AudioBackend {
public:
    static constexpr int kMaxVoices = 64;  // one-shots beyond this are dropped

    OpenAlAudioBackend();  // the default output device
    // Stereo float output at `sampleRate`, pulled with render(): panned for
    // speakers, or through HRTF for headphones. Null (logged) when the OpenAL
    // library cannot render to memory.
    static std::unique_ptr<OpenAlAudioBackend> loopback(int sampleRate = 44100,
                                                        bool headphones = false);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool hasDevice() const { return context_ != nullptr; }
    bool hrtf() const { return hrtf_; }
    int sampleRate() const { return rate_; }
    // The window lost (true) or regained focus: silence without touching the game's own pause.
    void setFocusMuted(bool muted);
    // Loopback only: the next `frames` frames of interleaved stereo (silence while paused).
    bool render(float* out, int frames);
    std::size_t voiceCount() const { return voices_.size(); }

    void playOneShot(const PlayRequest& request) override;
    VoiceId startVoice(const PlayRequest& request) override;
    void stopVoice(VoiceId voice) override;
    void setVoicePaused(VoiceId voice, bool paused) override;
    void setVoiceVolume(VoiceId voice, float volume, bool muted) override;
    void setVoiceMix(VoiceId voice, const VoiceMix& mix) override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    void update() override;

private:
    struct LoopbackTag {};
    OpenAlAudioBackend(LoopbackTag, int sampleRate, bool headphones);
    struct Voice {
        unsigned source = 0;  // 0: a clip that could not play, kept silent
        bool oneShot = false;
        float volume = 1;
        bool muted = false;
        VoiceMix mix;
    };
    bool createContext(const int* extraAttributes);
    void closeDevice();
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    unsigned takeSource();
    void releaseSource(unsigned source);
    VoiceId start(const PlayRequest& request, bool oneShot);
    void apply(const Voice& v) const;
    void applyPause();

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    bool hrtf_ = false;
    bool spatializeControl_ = false;  // AL_SOFT_source_spatialize
    bool canPauseDevice_ = false;     // ALC_SOFT_pause_device
    float listenerVolume_ = 1;
    int rate_ = 44100;
    unsigned muffle_ = 0;  // the low-pass filter of occluded voices (EFX), 0 without EFX
    struct Buffer {
        unsigned id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    };
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<VoiceId, Voice> voices_;
    std::vector<unsigned> idleSources_;
    int sourceCount_ = 0;
    VoiceId next_ = 1;
    bool paused_ = false;
    bool focusMuted_ = false;
    bool devicePaused_ = false;
    bool reportedFull_ = false;
};

}  // namespace vh
