/*
 * Plays an emitter's own clip as a backend voice and sends one-shots beside it. Play starts the
 * voice and has the audio system track the emitter; tick then passes on changes and notices the
 * end. Whether a clip has finished is worked out from real time, pitch and clip length, not asked
 * of the backend. The pushed values remember what the voice was last told, so only differences are
 * sent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace vh {

void AudioSource::describe(Fields& f) {
    f.field("clip", clip);
    f.field("volume", volume);
    f.field("pitch", pitch);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
    f.field("mute", mute);
    f.field("spatialBlend", spatialBlend);
    f.field("minDistance", minDistance);
    f.field("maxDistance", maxDistance);
    f.field("rolloffMode", rolloffMode, {"Logarithmic", "Linear"});
    f.field("spread", spread);
    f.field("output", output, {"Effects", "Music"});
    f.field("occlusion", occlusion);
}

// Refuses with a log line naming the calling operation, so a silent emitter can be traced.
bool AudioSource::canPlay(const std::string& clipName, const char* operation) const {
    if (clipName.empty()) {
        Log::write(gameObject().name + "/AudioSource." + operation +
                   ": no clip set; nothing played");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::write(gameObject().name + "/AudioSource." + operation +
                   ": the emitter is disabled; \"" + clipName + "\" not played");
        return false;
    }
    return true;
}

// NaN and infinity become silence, because clamp would let NaN through.
float AudioSource::effectiveVolume(float scale) const {
    const float v = volume * scale;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Position in clip seconds, not wrapped for loops: 3 s after the start at pitch 2 it is 6. A pause
// freezes the clock at the moment it began. A pitch that is zero, negative or not finite counts as
// 1.
double AudioSource::elapsed() const {
    const double now = paused_ ? pausedRealTime_ : gameObject().engine().time().realTime;
    const double p = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0;
    return std::max(0.0, now - startRealTime_) * p;
}

bool AudioSource::finished() const { return !loop && elapsed() >= length_; }

void AudioSource::startVoice() {
    AudioSystem& audio = gameObject().engine().system<AudioSystem>();
    PlayRequest r = audio.request(clip, effectiveVolume(), *this);
    length_ = r.clipLength;
    voice_ = audio.backend().startVoice(r);
    pushedVolume_ = r.volume;
    pushedMute_ = r.muted;
    pushedMix_ = r.mix;
    if (paused_) audio.backend().setVoicePaused(voice_, true);
    audio.track(*this);
}

// Looks the audio system up without requiring it, so stopping still works when there is none.
// Clearing the id makes a second call harmless.
void AudioSource::stopVoice() {
    if (voice_ != 0)
        if (auto* audio = gameObject().engine().findSystem<AudioSystem>())
            audio->backend().stopVoice(voice_);
    voice_ = 0;
}

// Restarts from the beginning if already playing. A refused call returns before stopVoice and
// leaves the running sound alone.
void AudioSource::Play() {
    if (!canPlay(clip, "Play")) return;
    stopVoice();
    playing_ = true;
    paused_ = false;
    startRealTime_ = gameObject().engine().time().realTime;
    startVoice();
}

void AudioSource::Stop() {
    stopVoice();
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // A second Pause must not move pausedRealTime_, or the position would jump ahead.
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedRealTime_ = gameObject().engine().time().realTime;
    if (auto* audio = gameObject().engine().findSystem<AudioSystem>())
        audio->backend().setVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // the start becomes 13 and the position is still 2 s.
    startRealTime_ += gameObject().engine().time().realTime - pausedRealTime_;
    paused_ = false;
    if (auto* audio = gameObject().engine().findSystem<AudioSystem>())
        audio->backend().setVoicePaused(voice_, false);
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && !finished(); }

float AudioSource::time() const {
    if (!playing_) return 0;
    double t = elapsed();
    // A looping 3 s clip at 7 s elapsed reads 1 s.
    if (loop && length_ > 0) t = std::fmod(t, length_);
    return static_cast<float>(std::min(t, length_));
}

// Keeps no voice id, so Stop, Pause and later volume changes here do not reach a one-shot.
void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!canPlay(clipName, "PlayOneShot")) return;
    AudioSystem& audio = gameObject().engine().system<AudioSystem>();
    PlayRequest r = audio.request(clipName, effectiveVolume(volumeScale), *this);
    // A one-shot has to end by itself, even on an emitter set to loop.
    r.loop = false;
    audio.backend().playOneShot(r);
}

// Returns whether the emitter still has a sound to follow; a paused one counts, a finished one
// does not.
bool AudioSource::tick() {
    if (!playing_) return false;
    if (!paused_ && finished()) {
        stopVoice();
        playing_ = false;
        return false;
    }
    auto* audio = gameObject().engine().findSystem<AudioSystem>();
    if (!audio) return true;
    const float v = effectiveVolume();
    if (v != pushedVolume_ || mute != pushedMute_) {
        pushedVolume_ = v;
        pushedMute_ = mute;
        audio->backend().setVoiceVolume(voice_, v, mute);
    }
    // Position changes during a pause are not sent; the first tick after UnPause compares again
    // and catches up.
    if (!paused_) {
        const VoiceMix m = audio->mixFor(*this);
        if (!(m == pushedMix_)) {
            pushedMix_ = m;
            audio->backend().setVoiceMix(voice_, m);
        }
    }
    return true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

// Stops rather than pauses: enabling again starts the clip from its beginning, and only with
// playOnAwake.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

VH_REGISTER_COMPONENT(AudioSource) {
    c.method("Play", &AudioSource::Play);
    c.method("Stop", &AudioSource::Stop);
    c.method("Pause", &AudioSource::Pause);
    c.method("UnPause", &AudioSource::UnPause);
}

}  // namespace vh
