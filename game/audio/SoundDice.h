#pragma once
// A private random source for sounds: the game's shared one stays untouched,
// so when a creak plays never changes how a level plays out.
#include <cstdint>
#include <string_view>

class SoundDice {
public:
    explicit SoundDice(std::string_view seedText = {}) {
        std::uint32_t h = 2166136261u;  // FNV-1a of the owner's name
        for (char c : seedText) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        state_ = h | 1u;
    }
    float value() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    std::uint32_t state_;
};
