/*
 * Launches the special attacks and locks the controls while one runs. Special feeds the scene's
 * point and effect into launchAttack, which spawns the attack, plays the matching clip, sets the
 * joystick's speed to zero and schedules freeControls. That delayed call restores the speed and
 * sets allowAttack again, which ends the lock.
 */
#include "game/player/SpecialAttackC.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"
#include "engine/ui/Joystick.h"

// launchAttack takes three arguments, more than a binding carries: buttons call
// Special with the type, and the point and effect come from the scene.
VH_REGISTER_COMPONENT(SpecialAttackC) {
    c.method("Special", &SpecialAttackC::Special);
    c.method("freezeControls", &SpecialAttackC::freezeControls);
    c.method("freeControls", &SpecialAttackC::freeControls);
}

namespace {

const vh::Vec2 kFrozenSpeed(0, 0);
const vh::Vec2 kFreeSpeed(80, 16);  // turn (degrees/s), walk (units/s)

// Turns an empty template name, or an Instantiate that makes nothing, into an error, so callers
// can use the reference unchecked.
vh::GameObject& spawn(const std::string& templateName, const vh::Vec3& at, const vh::Quat& rotation,
                      const std::string& what) {
    if (templateName.empty()) throw vh::MissingReference(what);
    vh::GameObject* made = vh::Instantiate(templateName, at, rotation);
    if (!made) throw vh::MissingReference(what + " (\"" + templateName + "\")");
    return *made;
}

const std::string& entry(const std::vector<std::string>& list, std::size_t i,
                         const std::string& what) {
    if (i >= list.size()) throw vh::MissingReference(what);
    return list[i];
}

}  // namespace

void SpecialAttackC::describe(vh::Fields& f) {
    f.field("attackTemplates", attackTemplates);
    f.field("animations", animations);
    f.field("anim", anim);
    f.field("joystick", joystick);
    f.field("allowAttack", allowAttack);
    f.field("point", point);
    f.field("effect", effect);
}

void SpecialAttackC::Special(int attackType) { launchAttack(attackType, point.get(), effect); }

void SpecialAttackC::launchAttack(int attackType, vh::GameObject* attackPoint,
                                  const std::string& effectTemplate) {
    if (!allowAttack) return;
    // Cleared before anything spawns, so a second press during the attack is ignored.
    allowAttack = false;
    // Other types spawn nothing: type 2 with three animations set plays animations[2] and still
    // freezes the controls.
    if (attackType == 0 || attackType == 1) {
        vh::Ref<vh::GameObject> at = attackPoint;
        const vh::Transform& p = at.require("the attack's point").transform();
        const std::size_t i = static_cast<std::size_t>(attackType);
        const std::string name = "attackTemplates[" + std::to_string(i) + "]";
        vh::GameObject& attack =
            spawn(entry(attackTemplates, i, name), p.position(), p.rotation(), name);
        // Type 0 puts the effect on the spawned attack, type 1 on the launch point.
        const vh::Transform& effectAt = attackType == 0 ? attack.transform() : p;
        spawn(effectTemplate, effectAt.position(), effectAt.rotation(),
              "the attack's effect template");
    }
    // The clip is optional: a missing Animator, an index outside the list or an empty name just
    // skips it.
    if (vh::Animator* a = anim.get(); a && attackType >= 0 &&
                                      static_cast<std::size_t>(attackType) < animations.size() &&
                                      !animations[static_cast<std::size_t>(attackType)].empty())
        a->Play(animations[static_cast<std::size_t>(attackType)]);
    freezeControls();
    Invoke(
        kFrozenTime, [this] { freeControls(); }, "freeControls");
}

void SpecialAttackC::freezeControls() { stick().setSpeed(kFrozenSpeed); }

void SpecialAttackC::freeControls() {
    // Sets the fixed free speed, not the one in force before the freeze.
    stick().setSpeed(kFreeSpeed);
    allowAttack = true;
}

// Searched on each call, so a replaced joystick object is picked up; unlike the Animator, it is
// required.
vh::Joystick& SpecialAttackC::stick() {
    vh::GameObject& pad = joystick.require("joystick");
    vh::Ref<vh::Joystick> j = pad.GetComponentInChildren<vh::Joystick>(true);
    return j.require("Joystick on the joystick object");
}
