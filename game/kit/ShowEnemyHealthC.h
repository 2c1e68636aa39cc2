#pragma once
// The role-playing kit's enemy-health display, on the attacker: a hit hands it
// the struck enemy, and for `showDuration` seconds it draws that enemy's name
// and health bar at the top of the screen. The bar reads the enemy's current
// health each frame and goes when the enemy does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/GuiDrawer.h"

class ShowEnemyHealthC : public vh::Component, public vh::GuiDrawer {
    VH_COMPONENT(ShowEnemyHealthC)

public:
    std::string borderTexture;   // frame behind the bar
    std::string hpTexture;       // the bar itself
    vh::Vec2 position{490, 20};  // top-left of the frame (pixels)
    float barWidth = 300;        // full bar (pixels)
    float barHeight = 18;        // pixels
    float showDuration = 3;      // seconds the display stays after a hit

    // Shown state, set by GetHP.
    vh::Ref<vh::GameObject> enemy;
    std::string enemyName;
    int maxHP = 0;

    void describe(vh::Fields& f) override;
    void OnGUI() override;

    void GetHP(int hp, vh::GameObject* target, std::string name);
    bool showing() const;
    // Fraction of the bar filled, 0..1; 0 when nothing is shown.
    float fill() const;

private:
    float hideAt_ = 0;  // game time at which the display goes
};
