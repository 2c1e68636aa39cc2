/*
 * Remembers one struck enemy at a time and draws its bar until a deadline in game time. GetHP sets
 * the target and the deadline, showing() tests both, and the drawing and the fill rest on that
 * test.
 */
#include "game/kit/ShowEnemyHealthC.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "game/kit/Fighter.h"

VH_REGISTER_COMPONENT(ShowEnemyHealthC) {}

void ShowEnemyHealthC::describe(vh::Fields& f) {
    f.field("borderTexture", borderTexture);
    f.field("hpTexture", hpTexture);
    f.field("position", position);
    f.field("barWidth", barWidth);
    f.field("barHeight", barHeight);
    f.field("showDuration", showDuration);
    f.field("enemy", enemy);
    f.field("enemyName", enemyName);
    f.field("maxHP", maxHP);
}

void ShowEnemyHealthC::GetHP(int hp, vh::GameObject* target, std::string name) {
    maxHP = hp;
    enemy = target;
    enemyName = std::move(name);
    // A new hit restarts the duration instead of adding to it: with 3 s, hits at 10 s and 12 s end
    // the display at 15 s.
    hideAt_ = vh::Time::time() + showDuration;
}

bool ShowEnemyHealthC::showing() const { return enemy && vh::Time::time() < hideAt_; }

float ShowEnemyHealthC::fill() const {
    // Testing showing() first guarantees a live enemy for the lookup below, and the maxHP test
    // prevents a division by zero.
    if (!showing() || maxHP <= 0) return 0;
    const Fighter* status = enemy.get()->GetComponent<Fighter>();
    if (!status) return 0;
    return std::clamp(static_cast<float>(status->currentHealth()) / static_cast<float>(maxHP), 0.0f,
                      1.0f);
}

void ShowEnemyHealthC::OnGUI() {
    if (!showing()) return;
    constexpr float kPadding = 4;
    vh::GUI::DrawTexture(
        vh::ScreenRect(position.x, position.y, barWidth + 2 * kPadding, barHeight + 2 * kPadding),
        borderTexture);
    vh::GUI::DrawTexture(
        vh::ScreenRect(position.x + kPadding, position.y + kPadding, barWidth * fill(), barHeight),
        hpTexture);
    vh::GUI::Label(
        vh::ScreenRect(position.x, position.y + barHeight + 2 * kPadding, barWidth, barHeight),
        enemyName);
}
