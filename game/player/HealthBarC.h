#pragma once
// The player's health, mana and experience as textured bars with their numbers
// and the level, drawn in the immediate-mode pass. A bar's length is
// `barMultiply` pixels per percent of its maximum.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/GuiDrawList.h"
#include "engine/ui/GuiDrawer.h"

class HealthBarC : public vh::Component, public vh::GuiDrawer {
    VH_COMPONENT(HealthBarC)

public:
    std::string maxHpBar, hpBar, mpBar, expBar;  // frame, health, mana and experience textures
    vh::Vec2 maxHpBarPosition{20, 20};           // top-left of the frame (pixels)
    vh::Vec2 hpBarPosition{152, 48};             // health bar and its text
    vh::Vec2 mpBarPosition{152, 71};             // mana bar and its text
    vh::Vec2 expBarPosition{152, 94};
    vh::Vec2 levelPosition{24, 86};
    int maxHpBarWidth = 310, maxHpBarHeigh = 115;  // size of the frame (pixels)
    int barHeight = 19;                            // health and mana bars and their text (pixels)
    int expBarHeight = 8;                          // pixels
    vh::GUIStyle textStyle;                        // the level number
    vh::GUIStyle hpTextStyle;                      // the bar numbers
    float barMultiply = 1.6f;                      // pixels per percent
    vh::Ref<vh::GameObject> player;  // whose values are shown; empty: the object tagged "Player"
    float textWidth = 100;           // of the bar numbers (pixels); barMultiply x 100 once created

    void describe(vh::Fields& f) override;
    void Awake() override;
    void OnGUI() override;

private:
    float barLength(int value, int maximum) const;
};
