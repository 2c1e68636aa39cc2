#pragma once
// The player's item handler, on the player's root object. Interaction volumes
// announce what is on offer; the on-screen buttons then pick the item up (the
// scene item swaps for the copy in the player's hand once the pick animation is
// far enough), put the carried item down, spray the fire extinguisher, push a
// wall button or a bully, or make food. Each action reports to the level
// director, and which report goes out depends on the level being played.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/PlayerMovementListener.h"

namespace vh {
class Animator;
}
class EnterIntoTrigger;
class LevelDirector;

class PlayerMovement : public PlayerMovementListener {
    VH_COMPONENT(PlayerMovement)

public:
    // Scene settings.
    vh::Ref<vh::GameObject> m_PickUpButton;  // hidden when pressed
    vh::Ref<vh::GameObject> m_MakeItemButton;
    vh::Ref<vh::GameObject> m_PushButton;
    // Hand-held copies, children of the hand, inactive until picked up. The first
    // child of m_FireEx is its spray.
    vh::Ref<vh::GameObject> m_Book, m_Pan, m_Bowl, m_Knife, m_FireEx, m_Cloth, m_Cheese;
    // Bullies; m_Bully3 is the one pushed in level 9, m_Bully4 the one that runs away.
    vh::Ref<vh::GameObject> m_Bully, m_Bully2, m_Bully3, m_Bully4;
    vh::Ref<LevelDirector> levelManager;
    vh::Ref<vh::GameObject> m_Noddles;  // shown once the food is made

    // Last announcement.
    vh::Ref<vh::GameObject> m_Item;   // the item, or the fire volume
    vh::Vec3 m_Position{0};           // stand position (or put-down / aim point)
    vh::Quat m_Rotation{1, 0, 0, 0};  // stand rotation
    int m_Animation = 0;              // 1 "knock", 2 "pick", else none

    float normalizeTime = 0;  // pick animation progress at which the pick-up completes
    // Action flags. placeItem and throwParticles stay set for the rest of the level.
    bool placeItem = false, pickingUp = false, makingItem = false, throwParticles = false;

    void describe(vh::Fields& f) override;
    void Awake() override;
    void FixedUpdate() override;

    // PlayerMovementListener.
    void ItemToPickUp(vh::GameObject* item, int Animation) override;
    void PlayerPosition(const vh::Vec3& position) override;
    void PlayerRotation(const vh::Quat& rotation) override;
    void PlaceItem(const vh::Vec3& position, int Animation) override;
    void ThrowParticles(vh::GameObject& parent, const vh::Vec3& position, int Animation) override;

    // Buttons.
    void PickUpItem();
    void MakeItem();
    void Push();

    // Scene set-ups may start these; nothing in the game does.
    void startShowMakeItemButton();
    void startWashing();

    vh::Animator* bodyAnimator() const { return bodyAnimator_.get(); }

private:
    vh::Routine showMakeItemButton();
    vh::Routine Washing();
    vh::Routine PutOutFire();

    void putDown();
    void spray();
    void completePickUp();
    void pushBully();
    void standAt(const vh::Quat& rotation);
    vh::Animator& body();
    EnterIntoTrigger& director();
    vh::Ref<vh::GameObject>* handCopyOf(const std::string& itemName);

    vh::Ref<vh::Animator> bodyAnimator_;  // on the player's first child (the body model)
    vh::Ref<EnterIntoTrigger> trigger;    // = levelManager when created
    float lastNormalizedTime_ = 0;        // of the base layer, read each physics step of an action
};
