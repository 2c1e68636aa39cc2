#pragma once
// The player's volume settings, kept in the preferences store as whole percents
// under keys of the engine's own. Keys: F5 / F6 master down / up, F7 / F8 music,
// F9 / F10 effects, 10 points a press. Without a store every volume is full.
#include <string_view>

#include "engine/audio/AudioSpatial.h"

namespace vh {

class Engine;

class AudioSettings {
public:
    enum class Channel { Master, Music, Effects };
    static constexpr std::string_view kMasterKey = "vh.volume.master";
    static constexpr std::string_view kMusicKey = "vh.volume.music";
    static constexpr std::string_view kEffectsKey = "vh.volume.effects";
    static constexpr int kStep = 10;

    static std::string_view key(Channel c);
    static std::string_view label(Channel c);  // "Master", "Music", "Effects"
    // 0..100; a stored value out of range is clamped.
    static int percent(const Engine& engine, Channel c);
    static void setPercent(Engine& engine, Channel c, int percent);
    static float volume(const Engine& engine, Channel c) { return percent(engine, c) / 100.0f; }
    static float groupVolume(const Engine& engine, AudioGroup g) {
        return volume(engine, g == AudioGroup::Music ? Channel::Music : Channel::Effects);
    }
    // Applies this frame's volume key presses; true when one changed a volume.
    static bool handleKeys(Engine& engine);
};

}  // namespace vh
