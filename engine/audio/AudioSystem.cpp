/*
 * Stands between the emitters and whichever backend is installed. request() packs a clip lookup,
 * the emitter's settings and a fresh mix into one PlayRequest, while track() keeps the list of
 * playing emitters that endOfFrame() ticks and prunes. Listener volume, pause and that list are
 * held here and not just in the backend, so setBackend() can bring a replacement up to the same
 * state.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOcclusion.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SpatialModel.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace vh {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) { setBackend(nullptr); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        auto rec = std::make_unique<RecordingAudioBackend>();
        recording_ = rec.get();
        backend = std::move(rec);
    } else {
        recording_ = dynamic_cast<RecordingAudioBackend*>(backend.get());
    }
    backend_ = std::move(backend);
    // Forgets the last pushed value; otherwise pushListenerVolume() would see an unchanged volume
    // and leave the new backend without it.
    pushedOutputVolume_ = -1;
    pushListenerVolume();
    backend_->setPaused(paused_);
    for (auto& ref : playing_)
        if (AudioSource* s = ref.get(); s && s->playing_) {
            // The old id was issued by the backend just replaced. Ids can repeat between backends
            // (the recording one counts from 1), so a stale id could name another emitter's voice.
            s->voice_ = 0;
            s->startVoice();
        }
}

void AudioSystem::setListenerVolume(float volume) {
    // std::clamp passes NaN through, hence the finite check first. Infinity also gives 0, while
    // 1.7 gives 1.
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    pushListenerVolume();
}

void AudioSystem::pushListenerVolume() {
    const float out =
        listenerVolume_ * AudioSettings::volume(engine_, AudioSettings::Channel::Master);
    if (out == pushedOutputVolume_) return;
    pushedOutputVolume_ = out;
    backend_->setListenerVolume(out);
}

const ListenerPose& AudioSystem::listener() {
    const std::uint64_t frame = engine_.time().frameCount;
    // The pose is worked out once per frame, on first use, so a camera moved after that is heard
    // from its new place in the next frame.
    if (frame == listenerFrame_) return listener_;
    listenerFrame_ = frame;
    listener_ = ListenerPose{};
    const Camera* ears = nullptr;
    // A view covering less than 99% of either side is passed over: width 1 with height 0.5 does
    // not count. With no match, present stays false.
    for (const Camera* c : Camera::allCameras())
        if (c->rect.width >= 0.99f && c->rect.height >= 0.99f) ears = c;  // drawn last wins
    if (ears) {
        const Transform& t = ears->gameObject().transform();
        listener_.present = true;
        listener_.position = t.position();
        listener_.right = t.right();
        listener_.up = t.up();
        listener_.forward = t.forward();
    }
    return listener_;
}

VoiceMix AudioSystem::mixFor(const AudioSource& source) {
    const float group = AudioSettings::groupVolume(engine_, source.output);
    const SpatialSettings s = source.spatialSettings();
    const ListenerPose& ears = listener();
    // Written as a negation so that a NaN blend also counts as flat. Flat sounds skip the
    // occlusion test, and the zero vector merely fills the position argument.
    if (!(s.spatialBlend > 0) || !ears.present)
        return SpatialModel::mix(s, Vec3(0), ears, false, group);
    const Vec3 at = source.gameObject().transform().position();
    const bool occluded =
        source.occlusion && AudioOcclusion::blocked(ears.position, at, source.gameObject());
    return SpatialModel::mix(s, at, ears, occluded, group);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

PlayRequest AudioSystem::request(const std::string& clipName, float volume,
                                 const AudioSource& source) {
    PlayRequest r;
    if (backend_->playsSamples()) {
        r.clip = library_.find(clipName);
        r.clipKnown = r.clip != nullptr;
        r.clipLength = r.clip ? r.clip->length() : 0.0;
    } else {
        const SoundLibrary::Info info = library_.info(clipName);
        r.clipKnown = info.known;
        r.clipLength = info.length;
    }
    r.clipName = clipName;
    r.volume = volume;
    r.pitch = source.pitch;
    r.loop = source.loop;
    r.muted = source.mute;
    r.group = source.output;
    r.mix = mixFor(source);
    r.source = source.gameObject().name;
    r.gameTime = engine_.time().gameTime;
    r.realTime = engine_.time().realTime;
    return r;
}

void AudioSystem::track(AudioSource& source) {
    // A second entry for the same emitter would tick it twice per frame.
    for (auto& r : playing_)
        if (r.get() == &source) return;
    playing_.emplace_back(&source);
}

void AudioSystem::afterUpdate() { AudioSettings::handleKeys(engine_); }

void AudioSystem::endOfFrame() {
    pushListenerVolume();
    // Drops emitters that are gone or whose tick() reports the end; a dropped one needs track()
    // again to be ticked.
    std::erase_if(playing_, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        return !s || !s->tick();
    });
    backend_->update();
}

float AudioListener::volume() { return Engine::current().system<AudioSystem>().listenerVolume(); }
void AudioListener::setVolume(float v) {
    Engine::current().system<AudioSystem>().setListenerVolume(v);
}
bool AudioListener::pause() { return Engine::current().system<AudioSystem>().paused(); }
void AudioListener::setPause(bool p) { Engine::current().system<AudioSystem>().setPaused(p); }

}  // namespace vh
