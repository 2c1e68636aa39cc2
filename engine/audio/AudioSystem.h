#pragma once
// Audio of the engine: the sound library, the backend (a recording one until the
// window client installs OpenAL), the listener (the camera drawn last over the
// whole screen), the listener volume (x the master volume setting) and pause.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"

namespace vh {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    SoundLibrary& library() { return library_; }
    AudioBackend& backend() { return *backend_; }
    // The recording backend while it is the one in use, else null.
    RecordingAudioBackend* recording() const { return recording_; }
    // Null installs a fresh recording backend. Emitters that are playing carry on
    // in the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);  // clamped to 0..1
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // Where the ears are this frame: the enabled full-screen camera drawn last.
    const ListenerPose& listener();
    // What reaches the listener from `source` now (distance, side, occlusion, group volume).
    VoiceMix mixFor(const AudioSource& source);

    // A request for `clipName` from `source`, stamped with the current times.
    PlayRequest request(const std::string& clipName, float volume, const AudioSource& source);
    void track(AudioSource& source);

    void afterUpdate() override;  // the volume keys
    void endOfFrame() override;

private:
    Engine& engine_;
    SoundLibrary library_;
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    std::vector<Ref<AudioSource>> playing_;
    void pushListenerVolume();

    float listenerVolume_ = 1;
    float pushedOutputVolume_ = -1;
    bool paused_ = false;
    ListenerPose listener_;
    std::uint64_t listenerFrame_ = ~std::uint64_t{0};
};

// Static access for components: the global listener volume and pause.
struct AudioListener {
    static float volume();
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
};

}  // namespace vh
