#pragma once
// A scene built in code with everything the client draws: a lit level of a
// thousand boxes and other primitives, a line, a minimap camera, and a canvas
// with a title, a Play button, a locked button, a ring, a slider and the joystick.
#include "engine/core/Engine.h"

namespace vh::desktop::test {

struct DemoScene {
    GameObject* play = nullptr;  // the Play button's object
    int* playClicks = nullptr;   // counts presses of Play
};

DemoScene buildDemoScene(Engine& engine);

}  // namespace vh::desktop::test
