#pragma once
// The weapon button: draws the chosen character's weapon or puts it away. Drawing
// plays a short move on the body, then shows the weapon in the hand and loads its
// swings into the attack combo; putting it away hides it and loads the punches.
// The state flips at the press; the model and the swings follow after the move.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/RunState.h"
#include "game/common/WeaponState.h"

class AttackTriggerC;

class InAppWeaponManager : public vh::Component {
    VH_COMPONENT(InAppWeaponManager)

public:
    // Shared by every weapon manager; back to UNARMED whenever one is created.
    static inline WeaponState& weaponState = runState.weaponState;

    std::vector<std::string> FCAnim;        // swing clips of weapon set 0
    std::vector<std::string> SCAnim;        // of set 1
    std::vector<std::string> TCAnim;        // of set 2
    std::vector<std::string> FRCAnim;       // of set 3
    std::vector<std::string> UnArmedAnim;   // swing clips without a weapon
    vh::Ref<vh::GameObject> Player;         // the player's root; its first child is the body model
    vh::Ref<AttackTriggerC> attackTrigger;  // looked up on Player at every draw and put-away
    vh::Ref<vh::GameObject> FCWeapon, SCWeapon, TCWeapon, FRCWeapon;  // weapon models in the hand

    void describe(vh::Fields& f) override;
    void Awake() override;

    void SwitchWeapon();
    void Armed();
    void UnArm();

    // Fills every combo slot in turn from `source`, starting over at its first
    // clip once it runs out (two clips into three slots: 0, 1, 0).
    static void copyClips(const std::vector<std::string>& source, std::vector<std::string>& combo);

private:
    struct Sequence;
    static const Sequence* sequenceFor(int index, bool draw);
    void begin(bool draw);
    vh::Routine run(const Sequence& sequence);
    std::vector<std::string>& clipsOf(const Sequence& sequence);
    vh::GameObject& weaponOf(const Sequence& sequence);
};
