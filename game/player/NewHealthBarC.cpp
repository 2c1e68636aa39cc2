/*
 * Copies the player's health and stamina into two fill images every frame, and heals the player.
 * Update only reads the status and input components; increaseHealth is the one place here that
 * writes health. Trigger and collision contacts both end in touched, which decides whether the
 * other object is a potion to use up.
 */
#include "game/player/NewHealthBarC.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerInputControllerC.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(NewHealthBarC) { c.method("increaseHealth", &NewHealthBarC::increaseHealth); }

namespace {

constexpr double kFullHealth = 200;        // health of a full bar
constexpr float kFullStamina = 100;        // stamina of a full bar
constexpr float kShownEmptyBelow = 0.08f;  // a nearly empty bar shows empty
constexpr int kPotionHealth = 40;

// Finds a component the player must have; a missing one throws with the class and the object's
// name instead of leaving a null to follow.
template <class T>
T& onPlayer(const vh::GameObject& player) {
    T* c = player.GetComponent<T>();
    if (!c) throw vh::MissingReference(std::string(T::kClassName) + " on " + player.name);
    return *c;
}

}  // namespace

void NewHealthBarC::describe(vh::Fields& f) {
    f.field("health", health);
    f.field("stamina", stamina);
    f.field("player", player);
    // healthChange is a double but is listed through a float copy. The last line takes back
    // whatever the visitor wrote, and also rounds the member to float precision.
    float shown = static_cast<float>(healthChange);
    f.field("healthChange", shown);
    healthChange = shown;
}

void NewHealthBarC::Awake() {
    if (!player) player = &gameObject();
}

void NewHealthBarC::Update() {
    const StatusC& status = onPlayer<StatusC>(*player);
    // Dividing by a double avoids integer division: 100 health gives 0.5.
    healthChange = status.health / kFullHealth;
    health->setFillAmount(static_cast<float>(healthChange));
    // 15 health is 0.075 and shows as empty, while 20 is 0.1 and stays visible. healthChange keeps
    // the unsnapped value.
    if (health->fillAmount() < kShownEmptyBelow) health->setFillAmount(0);
    stamina->setFillAmount(onPlayer<PlayerInputControllerC>(*player).stamina / kFullStamina);
}

void NewHealthBarC::increaseHealth(int amount) {
    StatusC& status = onPlayer<StatusC>(*player);
    // Summed in 64 bits so that a large amount cannot overflow int. With 180 health, a maximum of
    // 200 and 40 added, 220 is cut to 200; a negative amount lowers health and has no floor at
    // zero.
    const std::int64_t raised = static_cast<std::int64_t>(status.health) + amount;
    status.health = raised < status.maxHealth
                        ? static_cast<int>(std::max<std::int64_t>(raised, INT_MIN))
                        : status.maxHealth;
}

void NewHealthBarC::OnTriggerEnter(vh::Collider& other) { touched(other.gameObject()); }

void NewHealthBarC::OnCollisionEnter(const vh::Collision& collision) {
    if (vh::GameObject* other = collision.gameObject.get()) touched(*other);
}

void NewHealthBarC::touched(vh::GameObject& other) {
    // Only these two names heal. A potion is drunk once: it goes when it heals, and
    // a player at full health leaves it for later.
    if (other.name != "PotionC" && other.name != "PotionC(Clone)") return;
    const StatusC& status = onPlayer<StatusC>(*player);
    if (status.health >= status.maxHealth) return;
    increaseHealth(kPotionHealth);
    other.SetActive(false);
}
