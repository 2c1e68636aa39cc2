/*
 * Gives the engine its desktop services: adverts, sound and opening links. Adverts and sound are
 * replaced only when another kind is in place, so a repeated call keeps the running ones.
 */
#include "engine/render/desktop/DesktopServices.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/ads/AdSystem.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/desktop/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace vh::desktop {

OpenAlAudioBackend* installDesktopServices(Engine& engine) {
    AdSystem& ads = engine.system<AdSystem>();
    if (!ads.serviceAs<LocalAdNetwork>()) ads.setService(std::make_unique<LocalAdNetwork>());

    AudioSystem& audio = engine.system<AudioSystem>();
    auto* current = dynamic_cast<OpenAlAudioBackend*>(&audio.backend());
    if (!current) {
        auto backend = std::make_unique<OpenAlAudioBackend>();
        // The pointer is taken before the move, which hands ownership to the audio system and
        // leaves backend empty.
        current = backend.get();
        audio.setBackend(std::move(backend));
    }

    engine.app().setURLOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::write("Could not open " + url + ": " + SDL_GetError());
    });
    return current;
}

}  // namespace vh::desktop
