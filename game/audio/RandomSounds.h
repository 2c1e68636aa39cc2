#pragma once
// Now-and-then sounds of a place (a creak in the house, a gust on the lawn, a
// car down the street): one of `clips` every `minSeconds`..`maxSeconds`, from a
// random spot within `radius` of where the emitter was put, so each comes from
// a side of its own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/audio/SoundDice.h"

class RandomSounds : public vh::Component {
    VH_COMPONENT(RandomSounds)

public:
    std::vector<std::string> clips;
    float minSeconds = 8, maxSeconds = 20;
    float radius = 0;  // across the floor (x, z)
    float minVolume = 0.6f, maxVolume = 1;

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    int played() const { return played_; }

private:
    float nextWait();

    SoundDice dice_;
    vh::Vec3 home_{0};
    float wait_ = 0;
    int played_ = 0;
};
