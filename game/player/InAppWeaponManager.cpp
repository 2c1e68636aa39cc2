/*
 * Runs the weapon button as a timed sequence. SwitchWeapon flips the shared weaponState and calls
 * Armed or UnArm; both go through begin, which refreshes attackTrigger, picks a row of the
 * sequence table by CharacterChoice::count and starts run as a coroutine. After the row's wait,
 * run swaps the weapon model's visibility and the clips in the attack component's combo. Armed and
 * UnArm are also registered by name, and calling them directly leaves weaponState as it is.
 */
#include "game/player/InAppWeaponManager.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "game/common/CharacterChoice.h"
#include "game/player/AttackTriggerC.h"

VH_REGISTER_COMPONENT(InAppWeaponManager) {
    c.method("SwitchWeapon", &InAppWeaponManager::SwitchWeapon);
    c.method("Armed", &InAppWeaponManager::Armed);
    c.method("UnArm", &InAppWeaponManager::UnArm);
}

struct InAppWeaponManager::Sequence {
    const char* name;
    int set;            // weapon set 0-3
    bool draw;          // draw, else put away
    const char* state;  // played on the body model
    float wait;         // s from the move to the weapon change
};

namespace {
constexpr const char* kPut = "PutWeapon";
constexpr const char* kThrow = "ThrowAway_RH";
}  // namespace

// The row order carries meaning: four draws for sets 0 to 3, then four put-aways in the same
// order. Drawing set 2 reads row 2 (ArmTC), putting it away reads row 2 + 4 = 6 (UnArmTC).
const InAppWeaponManager::Sequence* InAppWeaponManager::sequenceFor(int index, bool draw) {
    static const std::array<Sequence, 8> sequences{{
        {"ArmFC", 0, true, kPut, 0.8f},
        {"ArmSC", 1, true, kPut, 0.8f},
        {"ArmTC", 2, true, kThrow, 0.8f},
        {"ArmFRC", 3, true, kThrow, 0.8f},
        {"UnArmFC", 0, false, kPut, 0.8f},
        {"UnArmSC", 1, false, kPut, 0.8f},
        {"UnArmTC", 2, false, kThrow, 0.4f},
        {"UnArmFRC", 3, false, kThrow, 0.4f},
    }};
    // An index outside 0 to 3 yields null, and begin then starts no coroutine.
    if (index < 0 || index > 3) return nullptr;
    return &sequences[static_cast<std::size_t>(index) + (draw ? 0 : 4)];
}

void InAppWeaponManager::describe(vh::Fields& f) {
    f.field("FCAnim", FCAnim);
    f.field("SCAnim", SCAnim);
    f.field("TCAnim", TCAnim);
    f.field("FRCAnim", FRCAnim);
    f.field("UnArmedAnim", UnArmedAnim);
    f.field("Player", Player);
    f.field("attackTrigger", attackTrigger);
    f.field("FCWeapon", FCWeapon);
    f.field("SCWeapon", SCWeapon);
    f.field("TCWeapon", TCWeapon);
    f.field("FRCWeapon", FRCWeapon);
}

void InAppWeaponManager::Awake() { weaponState = WeaponState::UNARMED; }

void InAppWeaponManager::SwitchWeapon() {
    // The state flips at the press, even when the draw or put-away then fails.
    if (weaponState == WeaponState::UNARMED) {
        weaponState = WeaponState::ARMED;
        Armed();
    } else {
        weaponState = WeaponState::UNARMED;
        UnArm();
    }
}

void InAppWeaponManager::Armed() { begin(true); }
void InAppWeaponManager::UnArm() { begin(false); }

void InAppWeaponManager::begin(bool draw) {
    // Looked up before the coroutine starts, because run reads attackTrigger again after its wait.
    attackTrigger = Player.require("Player").GetComponent<AttackTriggerC>();
    if (const Sequence* s = sequenceFor(CharacterChoice::count, draw))
        StartCoroutine(run(*s), s->name);
}

// Putting away loads UnArmedAnim whatever the set; only a draw picks a list by set number. The
// order of the array must match the set numbers in the table.
std::vector<std::string>& InAppWeaponManager::clipsOf(const Sequence& s) {
    if (!s.draw) return UnArmedAnim;
    std::array<std::vector<std::string>*, 4> sets{&FCAnim, &SCAnim, &TCAnim, &FRCAnim};
    return *sets[static_cast<std::size_t>(s.set)];
}

// The two arrays run in parallel by set number; the second only supplies the name handed to
// require.
vh::GameObject& InAppWeaponManager::weaponOf(const Sequence& s) {
    const std::array<vh::Ref<vh::GameObject>*, 4> models{&FCWeapon, &SCWeapon, &TCWeapon,
                                                         &FRCWeapon};
    static constexpr std::array<const char*, 4> names{"FCWeapon", "SCWeapon", "TCWeapon",
                                                      "FRCWeapon"};
    const auto set = static_cast<std::size_t>(s.set);
    return models[set]->require(names[set]);
}

// The coroutine keeps a reference to its row across the wait, which works because the rows live in
// a static table. A row built on the caller's stack would be gone by then.
vh::Routine InAppWeaponManager::run(const Sequence& s) {
    vh::Transform* body = Player.require("Player").transform().GetChild(0);
    if (!body) throw vh::MissingReference("the body model (Player's first child)");
    vh::Animator* animator = body->gameObject().GetComponent<vh::Animator>();
    if (!animator) throw vh::MissingReference("the body model's animation controller");
    animator->Play(s.state);
    // The body's move gets a head start: 0.8 s for each draw, 0.4 s for putting away sets 2 and 3.
    co_await vh::seconds(s.wait);
    if (s.draw) {
        copyClips(clipsOf(s), attackTrigger.require("attackTrigger").attackCombo);
        weaponOf(s).SetActive(true);
    } else {
        weaponOf(s).SetActive(false);
        copyClips(clipsOf(s), attackTrigger.require("attackTrigger").attackCombo);
    }
}

void InAppWeaponManager::copyClips(const std::vector<std::string>& source,
                                   std::vector<std::string>& combo) {
    // The loop below falls back on source[0], which an empty list does not have.
    if (source.empty()) {
        vh::Log::write(
            "InAppWeaponManager: a clip list is empty; the attack combo is left as it was");
        return;
    }
    std::size_t i = 0;
    for (std::string& slot : combo) {
        // Two clips into five slots give 0, 1, 0, 0, 1: the third slot restarts the list and the
        // fourth reads index 0 again.
        if (i < source.size()) {
            slot = source[i];
            ++i;
        } else {
            // Starting over takes clip 0 but leaves the counter at 0, so clip 0 comes twice.
            slot = source[0];
            i = 0;
        }
    }
}
