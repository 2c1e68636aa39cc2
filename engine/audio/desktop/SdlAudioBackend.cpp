/*
 * Feeds an SDL output device from the mixer. SDL calls callback() on its own audio thread, where
 * the mixer fills each buffer, while the game adds and changes voices through the other methods.
 * Both sides share mixer_, so each method that touches it holds a Lock on the device. With no
 * device, one-shots are dropped and voices get placeholder ids.
 */
#include "engine/audio/desktop/SdlAudioBackend.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace vh {

// Keeps the audio callback out for the length of a scope. Device 0 locks nothing, since without a
// device no callback runs. A copy would unlock the device twice.
class SdlAudioBackend::Lock {
public:
    explicit Lock(std::uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::uint32_t device_;
};

SdlAudioBackend::SdlAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::write(std::string("Audio: no sound system (") + SDL_GetError() + "): the game plays silently");
            return;
        }
        // Remembered so that the destructor leaves alone a subsystem somebody else started.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may choose its own rate and channel count but not its format, so samples stay
    // floats as callback() assumes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        Log::write(std::string("Audio: no output device (") + SDL_GetError() + "): the game plays silently");
        return;
    }
    channels_ = have.channels;
    rate_ = have.freq;
    // A device opens paused; starting it last keeps the callback from running before channels_ and
    // rate_ are stored.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing first ends the callbacks, which use mixer_, before the members are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is one sample per channel: 8192 bytes in stereo are 8192 / 4 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / backend->channels_;
    backend->mixer_.mix(reinterpret_cast<float*>(stream), frames, backend->channels_, backend->rate_);
}

void SdlAudioBackend::setFocusMuted(bool muted) {
    if (device_) SDL_PauseAudioDevice(device_, muted ? 1 : 0);
}

void SdlAudioBackend::playOneShot(const PlayRequest& r) {
    if (!device_ || r.muted) return;
    Lock lock(device_);
    mixer_.add(r.clip, {r.volume, r.pitch, false, r.muted});
}

VoiceId SdlAudioBackend::startVoice(const PlayRequest& r) {
    if (!device_) return silentVoices_++;
    Lock lock(device_);
    const VoiceId id = mixer_.add(r.clip, {r.volume, r.pitch, r.loop, r.muted});
    return id ? id : silentVoices_++;  // an unknown clip still gets a voice that plays silence
}

void SdlAudioBackend::stopVoice(VoiceId voice) {
    Lock lock(device_);
    mixer_.stop(voice);
}

void SdlAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
    Lock lock(device_);
    mixer_.setPaused(voice, paused);
}

void SdlAudioBackend::setVoiceVolume(VoiceId voice, float volume, bool muted) {
    Lock lock(device_);
    mixer_.setVolume(voice, volume, muted);
}

void SdlAudioBackend::setListenerVolume(float volume) {
    Lock lock(device_);
    mixer_.setMasterVolume(volume);
}

void SdlAudioBackend::setPaused(bool paused) {
    Lock lock(device_);
    mixer_.setPaused(paused);
}

}  // namespace vh
