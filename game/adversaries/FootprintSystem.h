#pragma once
// Leaves footprints on alternating sides behind the chosen player body, told by
// the walking and running clips' events; at most one every 0.5 s walking and
// every 0.3 s running.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class FootprintSystem : public vh::Component {
    VH_COMPONENT(FootprintSystem)

public:
    static constexpr float kSideOffset = 0.33f;      // units beside the body, along world x
    static constexpr float kWalkingCooldown = 0.5f;  // s
    static constexpr float kRunningCooldown = 0.3f;  // s

    std::string footprint;                         // template of one print
    std::vector<vh::Ref<vh::GameObject>> players;  // the bodies, by selection index
    bool allowTrail = true;                        // a print may be placed now
    int foot = 0;                                  // side of the last print: 1 is +x, 0 is -x
    float time = 0;                                // the last cool-down used (s)

    void describe(vh::Fields& f) override;

    // `state` is "Walking" or "Running"; anything else keeps the last cool-down.
    void drawFootprint(const std::string& state);

private:
    vh::Routine trails();
    vh::GameObject& activeBody();
};
