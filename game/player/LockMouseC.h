#pragma once
// Holds the mouse cursor in the window while the level is played, so a drag on
// the on-screen joystick cannot slip out of it. It lets go while game time is
// stopped (pause, start panel, outcome windows) and when the scene goes, so the
// cursor is never held in a menu.
#include "engine/core/Component.h"

class LockMouseC : public vh::Component {
    VH_COMPONENT(LockMouseC)

public:
    bool locked = false;  // the cursor is held now

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void hold(bool on);
};
