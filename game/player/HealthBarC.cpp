/*
 * Draws the player's health, mana, experience and level straight from StatusC on each GUI pass, so
 * no copy of the values can go stale. barLength turns each value and its maximum into a width, and
 * Awake fixes the width of the text boxes. The backdrop is drawn first, then the bars, then the
 * labels, so that later items lie on top.
 */
#include "game/player/HealthBarC.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/ui/GUI.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(HealthBarC) {}

namespace {

constexpr float kLevelBox = 50;  // pixels

// The name prefix keeps the fields of the two styles apart, as in textStyle.fontSize and
// hpTextStyle.fontSize.
void describeStyle(vh::Fields& f, const std::string& name, vh::GUIStyle& style) {
    f.field(name + ".fontSize", style.fontSize);
    f.field(name + ".textColor", style.textColor);
    f.field(name + ".alignment", style.alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight"});
}

}  // namespace

void HealthBarC::describe(vh::Fields& f) {
    f.field("maxHpBar", maxHpBar);
    f.field("hpBar", hpBar);
    f.field("mpBar", mpBar);
    f.field("expBar", expBar);
    f.field("maxHpBarPosition", maxHpBarPosition);
    f.field("hpBarPosition", hpBarPosition);
    f.field("mpBarPosition", mpBarPosition);
    f.field("expBarPosition", expBarPosition);
    f.field("levelPosition", levelPosition);
    f.field("maxHpBarWidth", maxHpBarWidth);
    f.field("maxHpBarHeigh", maxHpBarHeigh);
    f.field("barHeight", barHeight);
    f.field("expBarHeight", expBarHeight);
    describeStyle(f, "textStyle", textStyle);
    describeStyle(f, "hpTextStyle", hpTextStyle);
    f.field("barMultiply", barMultiply);
    f.field("player", player);
}

// This is the length of a full bar, since barLength gives barMultiply pixels per percent. It is
// computed once, so a later change of barMultiply alters the bars but not the text boxes.
void HealthBarC::Awake() { textWidth = barMultiply * 100; }

// Whole-number percent products divided in floating point; an empty maximum
// draws no bar rather than an endless one.
float HealthBarC::barLength(int value, int maximum) const {
    if (maximum <= 0) return 0;
    // The product is taken in 64 bits because a large value times 100 could overflow an int.
    // Example: 50 of 200 with barMultiply 2 gives 5000 / 200 = 25 percent, so 50 pixels. A value
    // above its maximum is not capped and draws a longer bar.
    const auto percent = static_cast<float>(static_cast<std::int64_t>(value) * 100);
    return barMultiply * (percent / static_cast<float>(maximum));
}

void HealthBarC::OnGUI() {
    // The search repeats on each pass until a player exists, then the reference is kept. Without a
    // player nothing is drawn, whereas a player lacking a StatusC throws.
    if (!player) player = gameObject().engine().findWithTag("Player");
    if (!player) return;
    const StatusC* status = player->GetComponent<StatusC>();
    if (!status) throw vh::MissingReference("StatusC on " + player->name);
    const auto h = static_cast<float>(barHeight);
    vh::GUI::DrawTexture(
        vh::ScreenRect(maxHpBarPosition.x, maxHpBarPosition.y, static_cast<float>(maxHpBarWidth),
                       static_cast<float>(maxHpBarHeigh)),
        maxHpBar);
    // Only the width follows the value; the left edge stays put, so the bar shrinks towards the
    // left.
    vh::GUI::DrawTexture(vh::ScreenRect(hpBarPosition.x, hpBarPosition.y,
                                        barLength(status->health, status->maxHealth), h),
                         hpBar);
    vh::GUI::DrawTexture(vh::ScreenRect(mpBarPosition.x, mpBarPosition.y,
                                        barLength(status->mana, status->maxMana), h),
                         mpBar);
    vh::GUI::DrawTexture(
        vh::ScreenRect(expBarPosition.x, expBarPosition.y, barLength(status->exp, status->maxExp),
                       static_cast<float>(expBarHeight)),
        expBar);
    // The level sits in a fixed square box, with textStyle's alignment placing the number inside
    // it.
    vh::GUI::Label(vh::ScreenRect(levelPosition.x, levelPosition.y, kLevelBox, kLevelBox),
                   std::to_string(status->level), textStyle);
    // The label uses the full textWidth instead of the bar's current length, so the numbers keep
    // their place and room as health drops.
    vh::GUI::Label(vh::ScreenRect(hpBarPosition.x, hpBarPosition.y, textWidth, h),
                   std::to_string(status->health) + "/" + std::to_string(status->maxHealth),
                   hpTextStyle);
    vh::GUI::Label(vh::ScreenRect(mpBarPosition.x, mpBarPosition.y, textWidth, h),
                   std::to_string(status->mana) + "/" + std::to_string(status->maxMana),
                   hpTextStyle);
}
