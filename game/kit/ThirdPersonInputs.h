#pragma once
// The input record of the third-person controller: what the player asks for this
// frame. It takes the move from the input axes (keyboard and on-screen joystick)
// only when their reading changes, the way an input event arrives, so code that
// empties the move (a stopped player) keeps it empty until the player touches the
// controls again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ThirdPersonInputs : public vh::Component {
    VH_COMPONENT(ThirdPersonInputs)

public:
    vh::Vec2 move{0};         // wished direction: x right, y forward, each -1..1
    bool sprint = false;      // the run key is held
    bool readDevices = true;  // off: only code writes the record (bots, tests)
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void describe(vh::Fields& f) override;
    void Update() override;

    void MoveInput(vh::Vec2 direction) { move = direction; }
    void SprintInput(bool held) { sprint = held; }

private:
    vh::Vec2 lastAxes_{0};  // the axis reading last taken into `move`
    bool lastSprint_ = false;
};
