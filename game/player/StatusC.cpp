/*
 * Turns hits, healing and experience into changes of a fighter's statistics. Both damage entries
 * choose a defence sum and go through takeDamage, which scales the hit by the element table,
 * lowers health and calls Death when none is left. Experience enters through gainEXP, which hands
 * the surplus to LevelUp; that repeats raiseLevel until the surplus no longer fills a level, then
 * reports to the skill window. The attack values used in combat are derived by CalculateStatus, so
 * it has to run after a base, buff or weapon value changes.
 */
#include "game/player/StatusC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"
#include "game/common/LevelDirector.h"
#include "game/common/LevelObjectsController.h"
#include "game/kit/SkillWindowC.h"

VH_REGISTER_COMPONENT(StatusC) {
    c.method("OnDamage", &StatusC::OnDamage);
    c.method("OnMagicDamage", &StatusC::OnMagicDamage);
    c.method("Heal", &StatusC::Heal);
    c.method("gainEXP", &StatusC::gainEXP);
    c.method("LevelUp", &StatusC::LevelUp);
    c.method("CalculateStatus", &StatusC::CalculateStatus);
    c.method("Death", &StatusC::Death);
}

namespace {

constexpr int kHealthPerLevel = 20;
constexpr int kManaPerLevel = 10;
constexpr int kPointsPerLevel = 5;
// Integer division drops the fraction: from 100 the needs run 125, 156, 195.
constexpr int kExpGrowthPercent = 125;  // each level needs this much of the last one

// Statistics stay ints; extreme scene values saturate instead of wrapping.
int saturate(std::int64_t v) {
    // Callers must widen to 64 bits before they add or multiply; a sum that already overflowed as
    // int could not be repaired here. After the clamp the cast loses nothing.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

void StatusC::describe(vh::Fields& f) {
    f.field("characterName", characterName);
    f.field("questProgress", questProgress);
    f.field("characterId", characterId);
    f.field("level", level);
    f.field("atk", atk);
    f.field("def", def);
    f.field("matk", matk);
    f.field("mdef", mdef);
    f.field("exp", exp);
    f.field("maxExp", maxExp);
    f.field("maxHealth", maxHealth);
    f.field("health", health);
    f.field("maxMana", maxMana);
    f.field("mana", mana);
    f.field("statusPoint", statusPoint);
    f.field("minimapMark", minimapMark);
    f.field("dead", dead);
    f.field("mainModel", mainModel);
    f.field("addAtk", addAtk);
    f.field("addDef", addDef);
    f.field("addMatk", addMatk);
    f.field("addMdef", addMdef);
    f.field("addHPpercent", addHPpercent);
    f.field("addMPpercent", addMPpercent);
    f.field("deathBody", deathBody);
    f.field("spawnPointName", spawnPointName);
    f.field("buffAtk", buffAtk);
    f.field("buffDef", buffDef);
    f.field("buffMatk", buffMatk);
    f.field("buffMdef", buffMdef);
    f.field("weaponAtk", weaponAtk);
    f.field("weaponMatk", weaponMatk);
    f.field("poison", poison);
    f.field("silence", silence);
    f.field("web", web);
    f.field("stun", stun);
    f.field("freeze", freeze);
    f.field("dodge", dodge);
    f.field("brave", brave);
    f.field("barrier", barrier);
    f.field("mbarrier", mbarrier);
    f.field("faith", faith);
    f.field("poisonEffect", poisonEffect);
    f.field("silenceEffect", silenceEffect);
    f.field("stunEffect", stunEffect);
    f.field("webbedUpEffect", webbedUpEffect);
    f.field("levelManager", levelManager);
    f.field("requireCount", requireCount);
    f.field("stunAnimation", stunAnimation);
    f.field("webbedUpAnimation", webbedUpAnimation);

    // The element table as two parallel lists: its length is that of "effective".
    std::vector<std::string> names;
    std::vector<int> effective;
    for (const elem& e : elementEffective) {
        names.push_back(e.elementName);
        effective.push_back(e.effective);
    }
    f.field("elementEffective.elementName", names);
    f.field("elementEffective.effective", effective);
    // The table is rebuilt from whatever the fields left in the lists. Surplus names are dropped,
    // and an entry beyond the end of the names gets an empty one.
    elementEffective.resize(effective.size());
    for (std::size_t i = 0; i < effective.size(); ++i) {
        elementEffective[i].effective = effective[i];
        elementEffective[i].elementName = i < names.size() ? names[i] : std::string();
    }

    f.field("statusResist.poisonResist", statusResist.poisonResist);
    f.field("statusResist.silenceResist", statusResist.silenceResist);
    f.field("statusResist.webResist", statusResist.webResist);
    f.field("statusResist.stunResist", statusResist.stunResist);
    f.field("useMecanim", useMecanim);
}

void StatusC::Start() {
    // The mark is optional; a fighter without one starts normally.
    if (vh::GameObject* mark = minimapMark.get()) mark->SetActive(true);
}

std::string StatusC::OnDamage(int amount, int element) {
    // Physical hits are met by the def trio, magic ones by the mdef trio; the rest of the
    // calculation is shared.
    return takeDamage(amount, element, def + addDef + buffDef);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
    return takeDamage(amount, element, mdef + addMdef + buffMdef);
}

int StatusC::effectiveness(int element) const {
    // The negative test comes first, since a negative int cast to size_t would become a huge
    // index.
    if (element < 0 || static_cast<std::size_t>(element) >= elementEffective.size())
        throw std::out_of_range("element " + std::to_string(element) +
                                " has no entry in elementEffective of " + gameObject().name);
    return elementEffective[static_cast<std::size_t>(element)].effective;
}

std::string StatusC::takeDamage(int amount, int element, int defence) {
    // A dead fighter changes no further and echoes the requested amount, so later hits in the same
    // frame cannot run Death again from here. This test and the dodge test precede the element
    // lookup, so neither case can throw for a missing entry.
    if (dead) return std::to_string(amount);
    if (dodge) return "Evaded";
    // The effectiveness is a percentage applied after defence: amount 50 against defence 20 at 150
    // gives 150 * 30 = 4500, so 45 damage. Amount 10 against the same defence gives a negative
    // product and still costs 1.
    const std::int64_t p = static_cast<std::int64_t>(effectiveness(element)) *
                           (static_cast<std::int64_t>(amount) - defence);
    // Every hit that lands does at least 1.
    const int d = p <= 99 ? 1 : saturate(p / 100);
    health = saturate(static_cast<std::int64_t>(health) - d);
    if (health <= 0) {
        // Health is set to 0 and the flag raised before Death runs, so whatever Death calls
        // already sees a dead fighter with no negative health.
        health = 0;
        dead = true;
        Death();
    }
    return std::to_string(d);
}

void StatusC::Heal(int hp, int mp) {
    // The sum is capped at the maximum before it is narrowed: 90 health healed by 30 with a
    // maximum of 100 ends at 100.
    health = saturate(std::min<std::int64_t>(static_cast<std::int64_t>(health) + hp, maxHealth));
    mana = saturate(std::min<std::int64_t>(static_cast<std::int64_t>(mana) + mp, maxMana));
}

void StatusC::gainEXP(int gain) {
    // The gain is stored before maxExp is checked, so it is kept even when no level can be
    // reached.
    exp = saturate(static_cast<std::int64_t>(exp) + gain);
    if (maxExp <= 0) {
        vh::Log::write("StatusC on " + gameObject().name + ": maxExp " + std::to_string(maxExp) +
                       " is not positive; no level is gained");
        return;
    }
    if (exp >= maxExp) LevelUp(exp - maxExp);
}

void StatusC::LevelUp(int remainingEXP) {
    // The starting level is remembered because raiseLevel changes it, and the window loop below
    // needs the first new one. With maxExp 100, a total of 250 at level 1 arrives here as 150:
    // level 2 needs 125, the remaining 25 stays below 156, and the window hears of 2 and 3.
    const int before = level;
    raiseLevel(remainingEXP);
    // A large gain climbs several levels at once. A loop rather than the chain of
    // calls, so a huge gain cannot run the stack out.
    while (maxExp > 0 && exp >= maxExp) raiseLevel(exp - maxExp);
    // The skill window hears of every level reached, in order, so no level's
    // skills are skipped when a gain climbs more than one.
    if (SkillWindowC* window = GetComponent<SkillWindowC>())
        for (int reached = before + 1; reached <= level; ++reached)
            window->LearnSkillByLevel(reached);
}

// One level step, with no check that it was earned and no word to the skill window; LevelUp takes
// care of both further steps and the report. Health and mana are refilled to the new maxima, so
// the maxima must be raised first.
void StatusC::raiseLevel(int remainingEXP) {
    level = saturate(static_cast<std::int64_t>(level) + 1);
    maxHealth = saturate(static_cast<std::int64_t>(maxHealth) + kHealthPerLevel);
    health = maxHealth;
    maxMana = saturate(static_cast<std::int64_t>(maxMana) + kManaPerLevel);
    mana = maxMana;
    statusPoint = saturate(static_cast<std::int64_t>(statusPoint) + kPointsPerLevel);
    exp = remainingEXP;
    maxExp = saturate(static_cast<std::int64_t>(maxExp) * kExpGrowthPercent / 100);
}

void StatusC::arm(int weaponAttack, int weaponMagic) {
    // The weapon values are stored first because CalculateStatus reads them.
    weaponAtk = weaponAttack;
    weaponMatk = weaponMagic;
    CalculateStatus();
}

void StatusC::CalculateStatus() {
    // Rebuilt from the parts rather than added to, so an old weapon's share disappears: base 10,
    // buff 5 and weapon 20 give 35, and changing to a weapon of 8 gives 23.
    addAtk = saturate(static_cast<std::int64_t>(atk) + buffAtk + weaponAtk);
    addMatk = saturate(static_cast<std::int64_t>(matk) + buffMatk + weaponMatk);
    maxHealth = saturate(maxHealth + static_cast<std::int64_t>(maxHealth) * addHPpercent / 100);
    maxMana = saturate(maxMana + static_cast<std::int64_t>(maxMana) * addMPpercent / 100);
    // Current values are only cut down to the maxima here, never refilled.
    health = std::min(health, maxHealth);
    mana = std::min(mana, maxMana);
}

void StatusC::Death() {
    vh::GameObject& self = gameObject();
    self.engine().Destroy(self);
    const vh::Vec3 position = transform().position();
    const vh::Quat rotation = transform().rotation();
    // The tag decides whether leaving a body also fails the level. Without a body template just
    // the log line is written, whatever the tag.
    if (!deathBody.empty() && !CompareTag("Player")) {
        vh::Instantiate(deathBody, position, rotation);
    } else if (!deathBody.empty()) {
        vh::Instantiate(deathBody, position, rotation);
        levelManager.require("levelManager").TriggerFail();
    } else {
        vh::Log::write("This Object didn't assign the Death Body");
    }
    // Counting is independent of the body and of the tag. mPeople is shared by all fighters, so
    // each counted death adds one to the same total.
    if (requireCount) LevelObjectsController::mPeople += 1;
}
