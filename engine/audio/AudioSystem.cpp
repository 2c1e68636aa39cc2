#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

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
    backend_->setListenerVolume(listenerVolume_);
    backend_->setPaused(paused_);
    for (auto& ref : playing_)
        if (AudioSource* s = ref.get(); s && s->playing_) {
            s->voice_ = 0;
            s->startVoice();
        }
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    backend_->setListenerVolume(listenerVolume_);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

PlayRequest AudioSystem::request(const std::string& clipName, float volume, const AudioSource& source) {
    PlayRequest r;
    r.clip = library_.find(clipName);
    r.clipName = clipName;
    r.volume = volume;
    r.pitch = source.pitch;
    r.loop = source.loop;
    r.muted = source.mute;
    r.source = source.gameObject().name;
    r.gameTime = engine_.time().gameTime;
    r.realTime = engine_.time().realTime;
    return r;
}

void AudioSystem::track(AudioSource& source) {
    for (auto& r : playing_)
        if (r.get() == &source) return;
    playing_.emplace_back(&source);
}

void AudioSystem::endOfFrame() {
    std::erase_if(playing_, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        return !s || !s->tick();
    });
}

float AudioListener::volume() { return Engine::current().system<AudioSystem>().listenerVolume(); }
void AudioListener::setVolume(float v) { Engine::current().system<AudioSystem>().setListenerVolume(v); }
bool AudioListener::pause() { return Engine::current().system<AudioSystem>().paused(); }
void AudioListener::setPause(bool p) { Engine::current().system<AudioSystem>().setPaused(p); }

}  // namespace vh
