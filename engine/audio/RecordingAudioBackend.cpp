/*
 * Keeps two records of sound: played_, a log of everything started, and voices_, the voices still
 * active by id. Starting a voice writes to both, but later volume, mix and pause changes reach
 * only the copy in voices_, so the log keeps the starting values. Calls with an id that is not
 * active do nothing.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace vh {

PlayedSound RecordingAudioBackend::record(const PlayRequest& r, bool oneShot) {
    PlayedSound s;
    s.clip = r.clipName;
    s.volume = r.volume;
    s.pitch = r.pitch;
    // A one-shot plays once even when its emitter is set to loop.
    s.looped = r.loop && !oneShot;
    s.oneShot = oneShot;
    s.muted = r.muted;
    s.missing = !r.clipKnown;
    s.source = r.source;
    s.gameTime = r.gameTime;
    s.realTime = r.realTime;
    s.group = r.group;
    // Has to follow volume and muted, which applyMix() reads to work out the gain.
    applyMix(s, r.mix);
    return s;
}

void RecordingAudioBackend::applyMix(PlayedSound& s, const VoiceMix& mix) {
    // Muting leaves volume untouched, so unmuting can restore the gain: volume 0.5 with a mix gain
    // of 0.4 gives 0.2 again.
    s.gain = s.muted ? 0.0f : s.volume * mix.gain;
    s.pan = mix.pan;
    s.occluded = mix.occluded;
    s.distance = mix.distance;
}

void RecordingAudioBackend::playOneShot(const PlayRequest& request) {
    played_.push_back(record(request, true));
}

VoiceId RecordingAudioBackend::startVoice(const PlayRequest& request) {
    const VoiceId id = nextVoice_++;
    played_.push_back(record(request, false));
    voices_[id] = Voice{played_.back(), false, request.mix};
    return id;
}

void RecordingAudioBackend::stopVoice(VoiceId voice) { voices_.erase(voice); }

void RecordingAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void RecordingAudioBackend::setVoiceVolume(VoiceId voice, float volume, bool muted) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.sound.volume = volume;
        it->second.sound.muted = muted;
        applyMix(it->second.sound, it->second.mix);
    }
}

void RecordingAudioBackend::setVoiceMix(VoiceId voice, const VoiceMix& mix) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.mix = mix;
        applyMix(it->second.sound, mix);
    }
}

int RecordingAudioBackend::count(std::string_view clip) const {
    int n = 0;
    for (const PlayedSound& s : played_) n += s.clip == clip;
    return n;
}

// Searches from the newest entry back. The pointer goes stale once another sound is logged or
// clear() is called.
const PlayedSound* RecordingAudioBackend::last(std::string_view clip) const {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::activeLoop(std::string_view clip) const {
    // Ids rise with each start and the map is ordered by id, so the oldest matching voice is
    // returned.
    for (auto& [id, v] : voices_)
        if (v.sound.looped && v.sound.clip == clip) return &v;
    return nullptr;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::activeVoice(
    std::string_view clip, std::string_view source) const {
    // An empty source matches every emitter.
    for (auto& [id, v] : voices_)
        if (v.sound.clip == clip && (source.empty() || v.sound.source == source)) return &v;
    return nullptr;
}

}  // namespace vh
