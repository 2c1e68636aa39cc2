#pragma once
// The role-playing kit's damage popup: shows a text (the damage of a hit, or
// "Evaded") at its point in the world, drifting upwards, and removes its own
// object after `duration`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/GuiDrawer.h"

class DamagePopupC : public vh::Component, public vh::GuiDrawer {
    VH_COMPONENT(DamagePopupC)

public:
    std::string damage;   // the text shown
    float duration = 1;   // seconds on screen before the popup removes itself
    float riseSpeed = 1;  // upward drift (units/s)
    int fontSize = 24;    // pixels
    vh::Color textColor{1, 0.9f, 0.2f, 1};

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
};
