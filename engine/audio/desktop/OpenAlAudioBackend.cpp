/*
 * Plays voices through OpenAL sources. start() turns a request into a cached buffer, a pooled
 * source and an entry in voices_; the setters change that entry and push it to the source with
 * apply(). update() has to be called regularly, since it gives back the sources of finished
 * one-shots. Both constructors go through createContext(), and when context_ stays null, voices
 * are still recorded but make no sound. Pause and lost focus are separate flags, joined in
 * applyPause() for a device and in render() for loopback.
 */
#include "engine/audio/desktop/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/core/Log.h"

namespace vh {
namespace {

constexpr float kMuffledHighs = 0.25f;  // gain of the high frequencies behind a wall

float sane(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Reading the error also clears it, so this gives a useful answer once per failure, and only while
// the device is still open.
std::string alcError(ALCdevice* device) {
    const ALCenum e = alcGetError(device);
    const ALCchar* text = alcGetString(device, e);
    return text ? text : "error " + std::to_string(e);
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend() {
    // OpenAL's own errors would repeat our one line; ALSOFT_LOGLEVEL set by hand still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        Log::write("Audio: no output device (OpenAL could not open one): the game plays silently");
        return;
    }
    // No HRTF request: OpenAL turns it on by itself where it finds headphones.
    if (!createContext(nullptr)) {
        Log::write("Audio: the output device did not start (" + alcError(device_) +
                   "): the game plays silently");
        closeDevice();
    }
}

OpenAlAudioBackend::OpenAlAudioBackend(LoopbackTag, int sampleRate, bool headphones)
    : loopback_(true), rate_(sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device_) return;
    // Name and value pairs closed by a 0. render() depends on the stereo float format: it fills
    // two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 headphones ? ALC_TRUE : ALC_FALSE,
                                 0};
    if (!createContext(attributes)) closeDevice();
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::loopback(int sampleRate, bool headphones) {
    // Plain new, because the constructor is private and std::make_unique could not reach it.
    std::unique_ptr<OpenAlAudioBackend> b(
        new OpenAlAudioBackend(LoopbackTag{}, std::clamp(sampleRate, 8000, 192000), headphones));
    if (!b->hasDevice()) {
        Log::write("Audio: OpenAL cannot render to memory here");
        return nullptr;
    }
    return b;
}

// Makes the context current and finds out which extensions can be used. On failure context_ is
// null again, which is what hasDevice() and the other methods test; closing the device is left to
// the constructor.
bool OpenAlAudioBackend::createContext(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    ALCint status = 0;
    if (alcIsExtensionPresent(device_, "ALC_SOFT_HRTF"))
        alcGetIntegerv(device_, ALC_HRTF_STATUS_SOFT, 1, &status);
    hrtf_ = status == ALC_HRTF_ENABLED_SOFT;
    // A real device picks its own rate, so it is read back; loopback keeps the rate it was asked
    // for.
    if (!loopback_) alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate_);
    spatializeControl_ = alIsExtensionPresent("AL_SOFT_source_spatialize");
    canPauseDevice_ = alcIsExtensionPresent(device_, "ALC_SOFT_pause_device");
    if (alcIsExtensionPresent(device_, "ALC_EXT_EFX")) {
        // Clears any older error, so the check below sees only the result of alGenFilters.
        alGetError();
        alGenFilters(1, &muffle_);
        if (alGetError() == AL_NO_ERROR) {
            alFilteri(muffle_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            alFilterf(muffle_, AL_LOWPASS_GAIN, 1.0f);
            alFilterf(muffle_, AL_LOWPASS_GAINHF, kMuffledHighs);
        } else {
            // Without the filter apply() skips the muffling, and occluded voices differ only by
            // the gain in their mix.
            muffle_ = 0;
        }
    }
    // The listener stays at the origin: voices come positioned relative to it.
    alDistanceModel(AL_NONE);
    if (!loopback_)
        Log::write(std::string("Audio: OpenAL output at ") + std::to_string(rate_) + " Hz" +
                   (hrtf_ ? ", HRTF on" : ""));
    return true;
}

void OpenAlAudioBackend::closeDevice() {
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!context_) {
        closeDevice();
        return;
    }
    alcMakeContextCurrent(context_);
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (auto& [id, v] : voices_)
        if (v.source) alDeleteSources(1, &v.source);
    for (unsigned s : idleSources_) alDeleteSources(1, &s);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    if (muffle_) alDeleteFilters(1, &muffle_);
    // Order matters: the context stops being current, then is destroyed, and the device closes
    // last, as OpenAL does not close a device that still has a context.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    closeDevice();
}

unsigned OpenAlAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    // Buffers are cached by clip address and stay until the destructor, so playing the same clip
    // object again costs no upload.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
    std::vector<std::int16_t> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps the result within 16 bits: 0.5 becomes 16384, and -1 becomes
        // -32767.
        return static_cast<std::int16_t>(std::lround(sane(s, -1, 1, 0) * 32767.0f));
    });
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (id) alDeleteBuffers(1, &id);
        Log::write("Audio: OpenAL refused the clip \"" + clip->name + "\"; it plays as silence");
        // The refusal is cached with id 0, so the next request for this clip gets 0 from the
        // lookup above without another attempt or log line.
        buffers_[clip.get()] = Buffer{0, clip};
        return 0;
    }
    buffers_[clip.get()] = Buffer{id, clip};
    return id;
}

// Reuses an idle source before creating one. sourceCount_ counts the sources created and does not
// go down on release, since released ones wait in idleSources_; 0 means none is to be had.
unsigned OpenAlAudioBackend::takeSource() {
    if (!idleSources_.empty()) {
        const unsigned s = idleSources_.back();
        idleSources_.pop_back();
        return s;
    }
    if (sourceCount_ >= kMaxVoices) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourceCount_;
    return s;
}

void OpenAlAudioBackend::releaseSource(unsigned source) {
    if (!source) return;
    // Stopped first, because OpenAL rejects a buffer change on a playing source. Detaching the
    // buffer leaves the source blank for its next voice.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    idleSources_.push_back(source);
}

// Sends the voice's whole gain, position and filter state to its source, which must not be 0.
// Nothing from the source's previous voice may be left over, so each branch sets its values
// explicitly.
void OpenAlAudioBackend::apply(const Voice& v) const {
    const ALuint s = v.source;
    // Volume 0.8 with a mix gain of 0.5 plays at 0.4. Muting only zeroes the gain, so the source
    // keeps running.
    alSourcef(s, AL_GAIN, v.muted ? 0.0f : sane(v.volume * v.mix.gain, 0, 1, 0));
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);  // SpatialModel gave the distance gain
    const bool positional = v.mix.blend > 0;
    // OpenAL spatializes mono buffers by default, and bufferFor() makes only mono ones, so a flat
    // voice has to be switched off explicitly.
    if (spatializeControl_)
        alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, positional ? AL_TRUE : AL_FALSE);
    if (positional) {
        // Listener space (x right, y up, z forward) to OpenAL's (z backward). A spread
        // sound is drawn to the middle: its side shrinks as the pan does.
        const float point = 1.0f - sane(v.mix.spread, 0, 1, 0);
        // Direction (0.6, 0, 0.8) at spread 0.5 becomes (0.3, 0, -0.8), closer to straight ahead.
        float x = v.mix.direction.x * point, y = v.mix.direction.y * point, z = -v.mix.direction.z;
        // A sound directly to the side at full spread shrinks to the origin, which has no
        // direction.
        if (x * x + y * y + z * z < 1e-4f) z = -1;  // straight ahead
        alSource3f(s, AL_POSITION, x, y, z);
        alSourcef(s, AL_SOURCE_RADIUS, 0);
    } else {
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_SOURCE_RADIUS, 0);
    }
    // The null filter is set too, because a pooled source may still carry the low-pass of an
    // occluded voice.
    if (muffle_)
        alSourcei(s, AL_DIRECT_FILTER,
                  v.mix.occluded ? static_cast<ALint>(muffle_) : AL_FILTER_NULL);
}

VoiceId OpenAlAudioBackend::start(const PlayRequest& r, bool oneShot) {
    Voice v;
    v.oneShot = oneShot;
    v.volume = sane(r.volume, 0, 1, 0);
    v.muted = r.muted;
    v.mix = r.mix;
    const VoiceId id = next_++;
    const ALuint buffer = context_ ? bufferFor(r.clip) : 0;
    if (buffer) v.source = takeSource();
    // A buffer without a source means the pool gave none. This is logged once per backend, not per
    // dropped sound.
    if (buffer && !v.source && !reportedFull_) {
        reportedFull_ = true;
        Log::write("Audio: " + std::to_string(kMaxVoices) +
                   " sounds at once; further ones are dropped");
    }
    if (v.source) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        // A one-shot ignores the loop flag: looping, it would not stop by itself, and update()
        // would not get its source back.
        alSourcei(v.source, AL_LOOPING, r.loop && !oneShot ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_PITCH, sane(r.pitch, 0.01f, 8, 1));
        // Gain, position and filter are set before playback starts, so the first samples are
        // already right.
        apply(v);
        alSourcePlay(v.source);
    }
    // A one-shot without a source is dropped, but a voice from startVoice() is stored anyway, so
    // its caller holds a valid number until stopVoice().
    if (oneShot && !v.source) return 0;
    voices_.emplace(id, v);
    return id;
}

void OpenAlAudioBackend::playOneShot(const PlayRequest& r) {
    // A muted one-shot can be skipped entirely, since the caller gets no number to unmute it with.
    if (!context_ || r.muted) return;
    start(r, true);
}

VoiceId OpenAlAudioBackend::startVoice(const PlayRequest& r) { return start(r, false); }

void OpenAlAudioBackend::stopVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    releaseSource(it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.source) return;
    // alSourcePlay resumes a paused source where it was, but starts a playing or stopped one from
    // the beginning.
    if (paused)
        alSourcePause(it->second.source);
    else
        alSourcePlay(it->second.source);
}

void OpenAlAudioBackend::setVoiceVolume(VoiceId voice, float volume, bool muted) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = sane(volume, 0, 1, 0);
    it->second.muted = muted;
    if (it->second.source) apply(it->second);
}

void OpenAlAudioBackend::setVoiceMix(VoiceId voice, const VoiceMix& mix) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.mix = mix;
    if (it->second.source) apply(it->second);
}

void OpenAlAudioBackend::setListenerVolume(float volume) {
    listenerVolume_ = sane(volume, 0, 1, 0);
    // While a pause is being imitated by zero gain, the new volume is only stored; applyPause()
    // sets it on resume.
    if (context_ && !(devicePaused_ && !canPauseDevice_)) alListenerf(AL_GAIN, listenerVolume_);
}

void OpenAlAudioBackend::applyPause() {
    const bool pause = paused_ || focusMuted_;
    // Acts only when the combined state changes: if focus comes back while the game is paused,
    // pause is still true and nothing happens. Loopback is left to render().
    if (!context_ || loopback_ || pause == devicePaused_) return;
    devicePaused_ = pause;
    if (!canPauseDevice_) {  // silence instead of a pause
        alListenerf(AL_GAIN, pause ? 0.0f : listenerVolume_);
        return;
    }
    if (pause)
        alcDevicePauseSOFT(device_);
    else
        alcDeviceResumeSOFT(device_);
}

void OpenAlAudioBackend::setPaused(bool paused) {
    paused_ = paused;
    applyPause();
}

void OpenAlAudioBackend::setFocusMuted(bool muted) {
    focusMuted_ = muted;
    applyPause();
}

void OpenAlAudioBackend::update() {
    if (!context_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A voice without a source counts as stopped. A paused source reports another state, so a
        // paused one-shot is kept.
        ALint state = AL_STOPPED;
        if (it->second.source) alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // An emitter's own voice waits for its Stop; a finished one-shot goes now.
        if (it->second.oneShot && state == AL_STOPPED) {
            releaseSource(it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

// `out` must hold frames * 2 floats, so 200 for 100 frames. It returns false, leaving `out`
// untouched, for a device backend, a missing context or no frames.
bool OpenAlAudioBackend::render(float* out, int frames) {
    if (!loopback_ || !context_ || frames <= 0) return false;
    // OpenAL is not asked to render during a pause, so voices stay at their positions and continue
    // from there.
    if (paused_ || focusMuted_) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
        return true;
    }
    alcRenderSamplesSOFT(device_, out, frames);
    return true;
}

}  // namespace vh
