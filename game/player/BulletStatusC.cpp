/*
 * Carries one damage roll from the attacker to the fighters it touches. Setting stores the roll in
 * totalDamage, so it has to run before the first contact. OnTriggerEnter then picks the side from
 * shooterTag and the target's tag, and the chosen hit method passes the damage to the target's
 * StatusC. The text that comes back goes to the popup, and afterHit finishes with the effect, the
 * knock-back and the removal.
 */
#include "game/player/BulletStatusC.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/DamagePopupC.h"
#include "game/kit/ShowEnemyHealthC.h"
#include "game/player/CatchFireC.h"
#include "game/player/StatusC.h"

// Setting takes four arguments, more than a binding carries: attackers call it in code.
VH_REGISTER_COMPONENT(BulletStatusC) {}

namespace {

constexpr float kSamePlace = 0.00001f;  // closer than this, a knock-back has no direction

// Throws instead of returning null, and both hit methods call it first, so a target without a
// status stops the hit before anything is spawned or dealt.
StatusC& statusOf(vh::GameObject& target) {
    StatusC* status = target.GetComponent<StatusC>();
    if (!status) throw vh::MissingReference("StatusC on " + target.name);
    return *status;
}

}  // namespace

void BulletStatusC::describe(vh::Fields& f) {
    f.field("damage", damage);
    f.field("damageMax", damageMax);
    f.field("playerAttack", playerAttack);
    f.field("totalDamage", totalDamage);
    f.field("variance", variance);
    f.field("shooterTag", shooterTag);
    f.field("shooter", shooter);
    f.field("Popup", Popup);
    f.field("hitEffect", hitEffect);
    f.field("flinch", flinch);
    f.field("penetrate", penetrate);
    f.field("popDamage", popDamage);
    f.field("AttackType", AttackType, {"Physic", "Magic"});
    f.field("element", element, {"Normal", "Fire", "Ice", "Earth", "Lightning"});
}

void BulletStatusC::Start() { clampVariance(); }

void BulletStatusC::clampVariance() { variance = std::clamp(variance, 1, 100); }

void BulletStatusC::Setting(int str, int mag, std::string tag, vh::GameObject* owner) {
    // The attacker sets the object up before its first run: the spread is held to
    // its range here too, so the roll never uses an unclamped one.
    clampVariance();
    // Only one of the two attack values counts: a Magic object uses mag and ignores str, a Physic
    // one the reverse.
    playerAttack = AttackType == AtkType::Magic ? mag : str;
    shooterTag = std::move(tag);
    shooter = owner;
    // Example: with damage 10 to 20, variance 15 and an attack of 5, rolls of r1 = 12 and r2 = 110
    // give 110 * (5 + 12) / 100 = 18, the fraction being dropped.
    const int r1 = vh::Random::range(damage, damageMax);
    const int r2 = vh::Random::range(100 - variance, 100 + variance);
    // Widened to 64 bits before the sum and the product, so large attack values cannot overflow;
    // the clamp then brings the result back into int range. Dividing last keeps the percentage
    // from being rounded away.
    const std::int64_t total =
        static_cast<std::int64_t>(r2) * (static_cast<std::int64_t>(playerAttack) + r1) / 100;
    totalDamage = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

// The target's status decides what really lands; the text it returns is what the popup shows, so
// it may differ from totalDamage.
std::string BulletStatusC::dealDamage(StatusC& target) const {
    const int e = static_cast<int>(element);
    return AttackType == AtkType::Magic ? target.OnMagicDamage(totalDamage, e)
                                        : target.OnDamage(totalDamage, e);
}

void BulletStatusC::OnTriggerEnter(vh::Collider& other) {
    // Spent on its first hit: a second volume entered in the same step is spared.
    if (gameObject().destroyPending()) return;
    vh::GameObject& target = other.gameObject();
    // Any other pairing, such as a player's attack touching an ally, does nothing and leaves the
    // object in flight.
    if (shooterTag == "Player" && target.CompareTag("Enemy"))
        hitEnemy(target);
    else if (shooterTag == "Enemy" && (target.CompareTag("Player") || target.CompareTag("Ally")))
        hitPlayerSide(target);
}

void BulletStatusC::hitEnemy(vh::GameObject& target) {
    // The status and the popup template are checked before damage is dealt, so a missing one
    // throws with the enemy's health untouched. The popup is placed at the target's position
    // before the damage lands.
    StatusC& status = statusOf(target);
    if (Popup.empty()) throw vh::MissingReference("Popup");
    vh::GameObject* popup =
        vh::Instantiate(Popup, target.transform().position(), transform().rotation());
    popDamage = dealDamage(status);
    // The shooter has to be set by now, but its health display is optional, as is the CatchFireC
    // on this object. The display is updated after the damage.
    if (auto* display = shooter->GetComponent<ShowEnemyHealthC>())
        display->GetHP(status.maxHealth, &target, target.name);
    if (auto* fire = GetComponent<CatchFireC>()) fire->catchFire(&target);
    showPopup(popup);
    afterHit(target);
}

void BulletStatusC::hitPlayerSide(vh::GameObject& target) {
    StatusC& status = statusOf(target);
    popDamage = dealDamage(status);
    if (Popup.empty()) throw vh::MissingReference("Popup");
    // Here the popup appears at the attack object's own position, not at the target's as in
    // hitEnemy.
    showPopup(vh::Instantiate(Popup, transform().position(), transform().rotation()));
    afterHit(target);
}

void BulletStatusC::showPopup(vh::GameObject* popup) const {
    if (!popup) throw vh::MissingReference("the copy of Popup \"" + Popup + "\"");
    auto* text = popup->GetComponent<DamagePopupC>();
    if (!text) throw vh::MissingReference("DamagePopupC on " + popup->name);
    text->damage = popDamage;
}

void BulletStatusC::afterHit(vh::GameObject& target) {
    if (!hitEffect.empty())
        vh::Instantiate(hitEffect, transform().position(), transform().rotation());
    if (flinch) {
        // The push is a unit vector from the attack towards the target: an offset of (3, 0, 4) has
        // length 5 and gives (0.6, 0, 0.8). At nearly the same spot a zero vector is sent, which
        // avoids dividing by zero.
        const vh::Vec3 offset = target.transform().position() - transform().position();
        const float distance = glm::length(offset);
        vh::BindingArg push;
        push.kind = vh::BindingArg::Kind::Float;
        push.vector = distance < kSamePlace ? vh::Vec3(0) : offset / distance;
        target.SendMessage("Flinch", push);
    }
    // The pending removal set here is what OnTriggerEnter tests. A penetrating object stays and
    // deals the same totalDamage to its next target, without a new roll.
    if (!penetrate) gameObject().engine().Destroy(gameObject());
}
