/*
 * Maps the volume channels to stored percents and lets function keys change them. Reads and writes
 * both clamp to 0..100, so a bad stored value never reaches the callers. Nothing is cached here:
 * each query goes back to the preferences.
 */
#include "engine/audio/AudioSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

namespace vh {

std::string_view AudioSettings::key(Channel c) {
    switch (c) {
        case Channel::Master:
            return kMasterKey;
        case Channel::Music:
            return kMusicKey;
        case Channel::Effects:
            return kEffectsKey;
    }
    return kMasterKey;
}

std::string_view AudioSettings::label(Channel c) {
    switch (c) {
        case Channel::Master:
            return "Master";
        case Channel::Music:
            return "Music";
        case Channel::Effects:
            return "Effects";
    }
    return "Master";
}

int AudioSettings::percent(const Engine& engine, Channel c) {
    const auto* prefs = engine.findSystem<Preferences>();
    if (!prefs) return 100;
    return std::clamp(prefs->getInt(key(c), 100), 0, 100);
}

void AudioSettings::setPercent(Engine& engine, Channel c, int value) {
    engine.system<Preferences>().setInt(key(c), std::clamp(value, 0, 100));
}

// Every channel is handled on its own, so several can change in one frame.
bool AudioSettings::handleKeys(Engine& engine) {
    struct Binding {
        KeyCode down, up;
        Channel channel;
    };
    static constexpr Binding kBindings[] = {{KeyCode::F5, KeyCode::F6, Channel::Master},
                                            {KeyCode::F7, KeyCode::F8, Channel::Music},
                                            {KeyCode::F9, KeyCode::F10, Channel::Effects}};
    bool changed = false;
    for (const Binding& b : kBindings) {
        const int step =
            (Input::GetKeyDown(b.up) ? kStep : 0) - (Input::GetKeyDown(b.down) ? kStep : 0);
        // Also skips a channel whose up and down keys went down together: 10 - 10 = 0.
        if (step == 0) continue;
        const int before = percent(engine, b.channel);
        const int after = std::clamp(before + step, 0, 100);
        // At 95 a press up gives 100; a further press changes nothing, so it is neither stored,
        // logged nor reported.
        if (after == before) continue;
        setPercent(engine, b.channel, after);
        Log::write("Volume: " + std::string(label(b.channel)) + " " + std::to_string(after) + "%");
        changed = true;
    }
    return changed;
}

}  // namespace vh
