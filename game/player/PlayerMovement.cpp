/*
 * Turns the volumes' last announcement into the action of the next button press. The announcement
 * methods only store the item, pose and animation number; PickUpItem then puts down, sprays or
 * starts a pick-up, in that order of preference, while Push and MakeItem run their own actions.
 * Pick-ups and winning food-making are only begun by the button: FixedUpdate watches the animation
 * and finishes them. The current level's row decides which report reaches the director, and
 * without a row the button actions report nothing.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/common/EnterIntoTrigger.h"
#include "game/common/LevelDirector.h"
#include "game/common/LevelOutcome.h"
#include "game/common/LevelState.h"
#include "game/common/Peer.h"
#include "game/player/PlayerLevelRole.h"
#include "game/player/Runaway.h"

using vh::GameObject;
using vh::Ref;
using vh::Vec3;

VH_REGISTER_COMPONENT(PlayerMovement) {
    c.method("PickUpItem", &PlayerMovement::PickUpItem);
    c.method("MakeItem", &PlayerMovement::MakeItem);
    c.method("Push", &PlayerMovement::Push);
    // This name and the next lead to starters, which hand the routine to StartCoroutine.
    c.method("showMakeItemButton", &PlayerMovement::startShowMakeItemButton);
    c.method("Washing", &PlayerMovement::startWashing);
}

namespace {

// Compared with the base layer's normalizedTime, a fraction of the clip: at normal speed a
// 2-second clip reaches 0.4 after 0.8 s.
constexpr float kPickUpPoint = 0.4f;    // pick animation progress that hands the item over
constexpr float kFoodMadePoint = 0.8f;  // make animation progress at which the food is ready
constexpr float kSprayTime = 3;         // levels 5 and 10: spraying until the fire is out (s)
constexpr float kButtonDelay = 2;       // showMakeItemButton and Washing (s)
// Knife and cheese are put down this far off the stand marker (world axes).
const Vec3 kSmallItemOffset{50, 50, 50};
// Added along the world axes whatever way the bully faces: a bully at (10, 0, 5) puts the player
// at (10, 0, 6.4).
const Vec3 kBehindBully{0, 0, 1.4f};  // level 9: where the player stands to push

// Children are found by their order in the scene, so reordering them changes which object is used.
// A missing child throws with its index in the message instead of handing back a null.
GameObject& childOf(const GameObject& parent, int index, const std::string& what) {
    vh::Transform* child = parent.transform().GetChild(index);
    if (!child) throw vh::MissingReference(what + " child " + std::to_string(index));
    return child->gameObject();
}

void placeAt(GameObject& item, const Vec3& position) {
    item.transform().setPosition(position);
    item.transform().setRotation(vh::vmath::identity());
}

// The current level's row; none outside the career levels.
const PlayerLevelRole::Row* role() {
    // Looked up afresh on each call, so a changed CurrentLevel takes effect at the next action.
    return PlayerLevelRole::find(Utiltiy::LevelState::CurrentLevel);
}

}  // namespace

void PlayerMovement::describe(vh::Fields& f) {
    f.field("m_PickUpButton", m_PickUpButton);
    f.field("m_MakeItemButton", m_MakeItemButton);
    f.field("m_PushButton", m_PushButton);
    f.field("m_Book", m_Book);
    f.field("m_Pan", m_Pan);
    f.field("m_Bowl", m_Bowl);
    f.field("m_Knife", m_Knife);
    f.field("m_FireEx", m_FireEx);
    f.field("m_Cloth", m_Cloth);
    f.field("m_Cheese", m_Cheese);
    f.field("m_Bully", m_Bully);
    f.field("m_Bully2", m_Bully2);
    f.field("m_Bully3", m_Bully3);
    f.field("m_Bully4", m_Bully4);
    f.field("levelManager", levelManager);
    f.field("m_Noddles", m_Noddles);
    f.field("m_Item", m_Item);
    f.field("m_Position", m_Position);
    f.field("m_Rotation", m_Rotation);
    f.field("m_Animation", m_Animation);
    f.field("normalizeTime", normalizeTime);
    f.field("placeItem", placeItem);
    f.field("pickingUp", pickingUp);
    f.field("makingItem", makingItem);
    f.field("throwParticles", throwParticles);
    f.field("trigger", trigger);  // run-time: the director, from levelManager
}

void PlayerMovement::Awake() {
    // The body model must be the player's first child. If it has no Animator, the error comes
    // later, at the first body() call.
    bodyAnimator_ =
        childOf(gameObject(), 0, "the player's body model:").GetComponent<vh::Animator>();
    // Copied once: director() keeps reporting to this object even if levelManager is changed
    // later, whereas putDown and pushBully read levelManager itself.
    trigger = levelManager.get();
}

// --- Announcements from the interaction volumes ---

void PlayerMovement::ItemToPickUp(GameObject* item, int Animation) {
    m_Item = item;
    m_Animation = Animation;
}

void PlayerMovement::PlayerPosition(const Vec3& position) { m_Position = position; }

void PlayerMovement::PlayerRotation(const vh::Quat& rotation) { m_Rotation = rotation; }

// Leaves m_Item alone, because putDown needs the item announced earlier. m_Position is shared with
// the stand pose, so the later announcement wins.
void PlayerMovement::PlaceItem(const Vec3& position, int Animation) {
    m_Animation = Animation;
    m_Position = position;
    placeItem = true;
}

// The fire volume replaces the item in m_Item; spray() itself needs just the position and the
// animation number.
void PlayerMovement::ThrowParticles(GameObject& parent, const Vec3& position, int Animation) {
    m_Item = &parent;
    throwParticles = true;
    m_Position = position;
    m_Animation = Animation;
}

// --- Buttons ---

void PlayerMovement::PickUpItem() {
    m_PickUpButton->SetActive(false);
    // Tested first, and nothing here clears it: once a put-down spot has been announced, later
    // presses put down, even if a fire or another item was announced since.
    if (placeItem) {
        putDown();
    } else if (throwParticles) {
        spray();
    } else if (m_Item) {
        // The trigger only starts the clip. With an animation number other than 1 or 2 no trigger
        // is set, and the pick-up completes on the progress of whatever state the base layer is
        // in.
        normalizeTime = kPickUpPoint;
        if (m_Animation == 1) body().SetTrigger("knock");
        if (m_Animation == 2) body().SetTrigger("pick");
        pickingUp = true;  // completes in a physics step once the animation is far enough
    }
}

void PlayerMovement::putDown() {
    if (m_Animation == 1 || m_Animation == 2) {
        body().SetBool("carry", false);
        body().SetTrigger(m_Animation == 1 ? "knock" : "pick");
    }
    // The scene object that completePickUp hid. The branches below show it again and hide the
    // hand-held copy, undoing that swap.
    GameObject& item = m_Item.require("m_Item");
    const std::string& name = item.name;
    if (name == "Pan") {
        item.SetActive(true);
        m_Pan->SetActive(false);
        placeAt(item, m_Position);
    } else if (name == "Bowl") {
        item.SetActive(true);
        m_Bowl->SetActive(false);
        // The bowl stays at its own position here and is only turned upright; a row with
        // putDownWins moves it further down.
        item.transform().setRotation(vh::vmath::identity());
    } else if (name == "knife" || name == "cheese") {
        (name == "knife" ? m_Knife : m_Cheese)->SetActive(false);
        item.SetActive(true);
        placeAt(item, m_Position + kSmallItemOffset);
    } else if (name == "dirtycloth") {
        m_Cloth->SetActive(false);
        item.SetActive(true);
        placeAt(item, m_Position);
    }
    const PlayerLevelRole::Row* row = role();
    // Past this point the win does not depend on the item's name; the bowl just gets an extra
    // placement first, on a marker of the level instead of m_Position.
    if (!row || !row->putDownWins) return;
    if (name == "Bowl") {
        item.SetActive(true);
        m_Bowl->SetActive(false);
        GameObject* specifics = levelManager->getLevelSpecifics();
        if (!specifics) throw vh::MissingReference("CLevelSpecifics of levelManager");
        GameObject& stage = childOf(*specifics, 1, "CLevelSpecifics");
        placeAt(item, childOf(stage, 0, "CLevelSpecifics child 1:").transform().position());
    }
    director().TriggerSuccess();
}

void PlayerMovement::spray() {
    // A bool, not a trigger, so it holds until PutOutFire clears it.
    if (m_Animation == 1) body().SetBool("craft", true);
    GameObject& effect = childOf(m_FireEx.require("m_FireEx"), 0, "m_FireEx");
    // Aimed before it is switched on, so the spray starts out pointing at the fire.
    effect.transform().LookAt(m_Position);
    effect.SetActive(true);
    const PlayerLevelRole::Row* row = role();
    // Set for levels 5 and 10; there the routine both stops the spray and reports the win.
    if (row && row->fireOutWins) StartCoroutine(PutOutFire(), "PutOutFire");
}

vh::Routine PlayerMovement::PutOutFire() {
    co_await vh::seconds(kSprayTime);
    body().SetBool("craft", false);
    childOf(m_FireEx.require("m_FireEx"), 0, "m_FireEx").SetActive(false);
    director().TriggerSuccess();
}

void PlayerMovement::MakeItem() {
    m_MakeItemButton->SetActive(false);
    body().SetTrigger("make");
    const PlayerLevelRole::Row* row = role();
    // Set for levels 2 and 7; on the others the animation plays and no food appears.
    if (row && row->makingWins) makingItem = true;
}

// Level 2 turns the player to a yaw of 90 degrees; level 3 holds NaN and so takes m_Rotation from
// the volume.
void PlayerMovement::Push() {
    m_PushButton->SetActive(false);
    const PlayerLevelRole::Row* row = role();
    if (!row) return;
    switch (row->push) {
        case PlayerLevelRole::Push::WallButton:
            // Some wall buttons face fixed ways; the others the way their volume says.
            standAt(std::isnan(row->pushFacing) ? m_Rotation
                                                : vh::vmath::euler(0, row->pushFacing, 0));
            body().Play("ButtonPush_RH");
            // Goes out at once, in the same call that starts the clip, not when the clip ends.
            director().TriggeredTwo();
            break;
        case PlayerLevelRole::Push::HandPull:
            standAt(m_Rotation);
            body().SetTrigger("pick");
            director().Triggered();
            break;
        case PlayerLevelRole::Push::Bully:
            pushBully();
            break;
        case PlayerLevelRole::Push::None:
            break;
    }
}

void PlayerMovement::pushBully() {
    levelManager->instructionText()->text = "Catch other bully before he gets away!";
    GameObject& bully = m_Bully3.require("m_Bully3");
    // The object switched off below is the first child of the bully's parent, so the bully must
    // sit in a group and the group's child order matters.
    vh::Transform* group = bully.transform().parent();
    if (!group) throw vh::MissingReference("the parent of m_Bully3");
    childOf(group->gameObject(), 0, "m_Bully3's parent").SetActive(false);
    m_PushButton->SetActive(false);
    // Only the position changes; the player keeps the way he was facing.
    transform().setPosition(bully.transform().position() + kBehindBully);
    body().Play("Push");
    vh::Animator& bullyBody =
        Ref<vh::Animator>(bully.GetComponent<vh::Animator>()).require("m_Bully3 Animator");
    bullyBody.SetBool("point", false);
    bullyBody.Play("Hit");
    // With its collider off, the pushed bully takes no further part in collisions.
    Ref<vh::Collider>(bully.GetComponent<vh::Collider>())
        .require("m_Bully3 collider")
        .setEnabled(false);
    Runaway& runaway = requirePeer<Runaway>(m_Bully4.require("m_Bully4"), "bully2");
    vh::guarded(&runaway, "RunAway", [&] { runaway.RunAway(); });
    GameObject& gameManager =
        levelManager->gameManagerObject().require("m_GameManager of levelManager");
    Ref<LevelOutcome>(gameManager.GetComponent<LevelOutcome>())
        .require("GameManagerMaster on m_GameManager")
        .InstructionsUp();
}

void PlayerMovement::standAt(const vh::Quat& rotation) {
    transform().setPosition(m_Position);
    transform().setRotation(rotation);
}

// --- Physics steps: actions that finish part-way through their animation ---

void PlayerMovement::FixedUpdate() {
    // A pick-up is served before food-making: if both flags are set, the food waits for a step
    // after the pick-up has completed.
    if (pickingUp) {
        lastNormalizedTime_ = body().GetCurrentAnimatorStateInfo(0).normalizedTime;
        if (lastNormalizedTime_ < normalizeTime) return;
        completePickUp();
    } else if (makingItem) {
        lastNormalizedTime_ = body().GetCurrentAnimatorStateInfo(0).normalizedTime;
        if (lastNormalizedTime_ < kFoodMadePoint) return;
        // Cleared before the report, so one press gives one success.
        makingItem = false;
        director().TriggerSuccess();
        m_Noddles->SetActive(true);
    }
}

void PlayerMovement::completePickUp() {
    GameObject& item = m_Item.require("m_Item");
    // An item without a hand-held copy stays where it is but still counts.
    if (Ref<GameObject>* copy = handCopyOf(item.name)) {
        copy->require(("the hand-held copy of " + item.name).c_str()).SetActive(true);
        item.SetActive(false);
    }
    // Cleared before the reports, so an error thrown by the director does not make the next step
    // complete the same pick-up again.
    pickingUp = false;
    const PlayerLevelRole::Row* row = role();
    if (!row) return;
    switch (row->pickUp) {
        case PlayerLevelRole::PickUpReport::DoorThenTriggered:
            // The marker is the item's first child; an item without children skips this and still
            // reports.
            if (item.transform().childCount() > 0)
                item.transform().GetChild(0)->gameObject().SetActive(false);
            director().DoorTriggered();
            director().Triggered();
            break;
        case PlayerLevelRole::PickUpReport::TriggeredTwo:
            director().TriggeredTwo();
            break;
    }
}

// Returns the slot's address, so the caller can tell a name that has no copy (nullptr) from a slot
// the scene left empty, which throws when required. Names must match exactly, capitals included.
Ref<GameObject>* PlayerMovement::handCopyOf(const std::string& itemName) {
    if (itemName == "Report" || itemName == "Book") return &m_Book;
    if (itemName == "Pan") return &m_Pan;
    if (itemName == "Bowl") return &m_Bowl;
    if (itemName == "knife") return &m_Knife;
    if (itemName == "fireex") return &m_FireEx;
    if (itemName == "dirtycloth") return &m_Cloth;
    if (itemName == "cheese") return &m_Cheese;
    return nullptr;
}

vh::Animator& PlayerMovement::body() { return bodyAnimator_.require("the body model's Animator"); }

EnterIntoTrigger& PlayerMovement::director() { return trigger.require("trigger (levelManager)"); }

// --- Sequences for the scene set-up ---

void PlayerMovement::startShowMakeItemButton() {
    StartCoroutine(showMakeItemButton(), "showMakeItemButton");
}

void PlayerMovement::startWashing() { StartCoroutine(Washing(), "Washing"); }

vh::Routine PlayerMovement::showMakeItemButton() {
    co_await vh::seconds(kButtonDelay);
    m_MakeItemButton->SetActive(true);
}

vh::Routine PlayerMovement::Washing() {
    co_await vh::seconds(kButtonDelay);
    // Reports success without consulting the level's row.
    director().TriggerSuccess();
}
