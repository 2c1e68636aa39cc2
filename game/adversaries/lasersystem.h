#pragma once
// A laser emitter: each pulse shows the beam for a second and switches off the
// first thing it meets within 100 units, except enemies and grass. The player
// it meets is caught: the level is lost.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class LineRenderer;
}

class lasersystem : public vh::Component {
    VH_COMPONENT(lasersystem)

public:
    static constexpr float kRange = 100;     // units
    static constexpr double kPulseTime = 1;  // seconds the beam shows

    vh::Ref<vh::LineRenderer> line;         // the beam, hidden while idle
    vh::Ref<vh::GameObject> startingpoint;  // the beam leaves along its forward axis
    bool stop = false;                      // the last pulse has ended

    void describe(vh::Fields& f) override;
    void Start() override;

    void startlaser();

private:
    vh::Routine laser();
};
