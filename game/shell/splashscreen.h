#pragma once
// The first screen: holds the player for a fixed time, then opens the main menu.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class splashscreen : public vh::Component {
    VH_COMPONENT(splashscreen)

public:
    static constexpr float kSplashSeconds = 7;  // game time before the main menu opens

    void Start() override;
    void moonkite();

private:
    vh::Routine SplashWait();
};
