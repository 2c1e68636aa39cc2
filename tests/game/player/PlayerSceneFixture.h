/*
 * Builds a whole scene in the fixture's constructor, the director first because the player's
 * movement component is given a pointer to it. A test then adds volumes, enters them by calling
 * the trigger handler with the player's collider, calls button methods through the component
 * registry and reads the director's list of calls. The raw pointers refer to objects owned by the
 * engine and are good only while those objects exist. The level state is static, so it is set
 * again for each scene.
 */
#pragma once
// A level scene cut down to what the player's item handler touches: the player
// with its body model (animation controller) and hand-held copies, the buttons,
// a director that records the entry points it is called through, and the outcome
// controller's instruction panel. Interaction volumes are added per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/LevelState.h"
#include "game/levels/LevelManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/pickItem.h"
#include "game/shell/GameManagerMaster.h"
#include "game/shell/gameplay.h"
#include "tests/game/player/PeerDoubles.h"

namespace player_testing {

// The director, with its entry points recorded instead of played out.
class RecordingDirector : public LevelManager {
public:
    // In the order in which they came, with repeats kept, so a test can check both the sequence
    // and the count.
    std::vector<std::string> calls;
    // None of these overrides calls the base class, so no level consequences follow from an entry
    // point. What is not overridden behaves as in LevelManager.
    void Triggered() override { calls.push_back("Triggered"); }
    void TriggerSuccess() override { calls.push_back("TriggerSuccess"); }
    void TriggerFail() override { calls.push_back("TriggerFail"); }
    void DoorTriggered() override { calls.push_back("DoorTriggered"); }
    void TriggeredTwo() override { calls.push_back("TriggeredTwo"); }
};

using Calls = std::vector<std::string>;

// A button's method called as its press would call it.
inline void press(vh::Component& c, const char* method) {
    // A failed assertion leaves only this function, so the calling test goes on after it.
    ASSERT_TRUE(vh::ComponentRegistry::call(c, method, {}));
}

// The body model's controller: a long idle (so its progress stays below the
// pick-up point), one-second action states and the game's parameters.
inline std::shared_ptr<const vh::AnimatorController> playerBodyController(float idleLength = 100) {
    using vh::AnimatorParameterType;
    auto c = std::make_shared<vh::AnimatorController>();
    c->name = "TestPlayerBody";
    // No transition below depends on the two Bools; they are there to be set and read back. The
    // three triggers each lead to a state.
    c->parameters = {{"carry", AnimatorParameterType::Bool},
                     {"craft", AnimatorParameterType::Bool},
                     {"knock", AnimatorParameterType::Trigger},
                     {"pick", AnimatorParameterType::Trigger},
                     {"make", AnimatorParameterType::Trigger}};
    vh::AnimatorLayer layer;
    // Pushed first, as the state the body starts in. With the default length, 1.2 s of idling is a
    // progress of only 0.012; a short length lets a test get past the pick-up point while idle.
    layer.states.push_back({"Idle", idleLength, true});
    for (const char* s : {"Pick", "Knock", "Make", "ButtonPush_RH", "Push", "Roll"})
        layer.states.push_back({s, 1, false});
    // Builds a transition that can be taken from any state once its trigger is set. The duration
    // of 0 means no blend, so the new state is not mixed with the old one.
    auto onTrigger = [](const char* param, const char* to) {
        vh::AnimatorTransition t;
        t.fromAnyState = true;
        t.to = to;
        t.conditions = {{param, vh::AnimatorConditionMode::If}};
        t.duration = 0;
        return t;
    };
    // ButtonPush_RH, Push and Roll have no trigger and must be started by name. No transition
    // leads back to Idle either, so after its second the body stays in the action state it was
    // sent to.
    layer.transitions = {onTrigger("pick", "Pick"), onTrigger("knock", "Knock"),
                         onTrigger("make", "Make")};
    c->layers = {layer};
    return c;
}

struct PlayerScene : ::testing::Test {
    // Comes before the engine so that it outlives it and catches what is logged during shutdown.
    vh::ScopedLogRecorder log;
    vh::Engine engine;

    vh::GameObject* directorObject = nullptr;
    RecordingDirector* director = nullptr;
    vh::Text* insText = nullptr;
    vh::GameObject* gameManagerObject = nullptr;
    Utiltiy::GameManagerMaster* gm = nullptr;
    vh::GameObject *insPanel = nullptr, *upButton = nullptr;

    vh::GameObject* player = nullptr;
    vh::GameObject* bodyModel = nullptr;
    vh::Animator* body = nullptr;
    PlayerMovement* movement = nullptr;
    vh::BoxCollider* playerCollider = nullptr;
    vh::GameObject *pickUpButton = nullptr, *makeItemButton = nullptr, *pushButton = nullptr;
    vh::GameObject *book = nullptr, *pan = nullptr, *bowl = nullptr, *knife = nullptr,
                   *fireEx = nullptr, *sprayEffect = nullptr, *cloth = nullptr, *cheese = nullptr,
                   *noodles = nullptr;

    // A derived fixture can pass a shorter idle to change how fast the body's progress rises.
    explicit PlayerScene(float idleLength = 100) {
        vh::Log::setEcho(false);
        registerPlayerPeers();
        // Static values outlive a test, so without this a scene would start with whatever level
        // the previous one left.
        Utiltiy::LevelState::CurrentLevel = 1;
        Utiltiy::LevelState::level = false;
        engine.beginBuild();
        buildDirector();
        buildPlayer(idleLength);
        engine.endBuild();
    }

    void buildDirector() {
        directorObject = &engine.createObject("Director");
        director = &directorObject->AddComponent<RecordingDirector>();
        insText = &engine.createObject("InsText").AddComponent<vh::Text>();
        director->m_InsText = insText;
        gameManagerObject = &engine.createObject("GameManager");
        gameManagerObject->AddComponent<vh::AudioSource>();
        gm = &gameManagerObject->AddComponent<Utiltiy::GameManagerMaster>();
        gm->setEnabled(false);  // its scene start (level set-up, start panel) is not under test
        insPanel = &engine.createObject("InsPanel");
        // Hidden at the start while the up button is left showing, so a change to either can be
        // seen.
        insPanel->SetActive(false);
        upButton = &engine.createObject("UpButton");
        gm->m_InsPanel = insPanel;
        gm->m_UpButton = upButton;
        director->m_GameManager = gameManagerObject;
    }

    // Makes a hidden child of the hand that follows the body model. Holding an item then comes
    // down to switching its copy on.
    vh::GameObject* handCopy(const char* name, vh::Transform& hand) {
        vh::GameObject& g = engine.createObject(name, &hand);
        g.SetActive(false);
        return &g;
    }

    // Starts hidden, so a test that finds it active knows that something offered it.
    vh::GameObject* button(const char* name) {
        vh::GameObject& g = engine.createObject(name);
        g.AddComponent<vh::Button>();
        g.SetActive(false);
        return &g;
    }

    void buildPlayer(float idleLength) {
        player = &engine.createObject("Player");
        player->tag = "Player";
        // About 31.6 units from the volumes at (10, 0, 10), so no contact arises by itself and
        // entries come only from the tests.
        player->transform().setPosition({0, 0, -20});
        bodyModel = &engine.createObject("Body", &player->transform());
        body = &bodyModel->AddComponent<vh::Animator>();
        body->setController(playerBodyController(idleLength));
        vh::Transform& hand = engine.createObject("Hand", &bodyModel->transform()).transform();
        book = handCopy("HandBook", hand);
        pan = handCopy("HandPan", hand);
        bowl = handCopy("HandBowl", hand);
        knife = handCopy("HandKnife", hand);
        fireEx = handCopy("HandFireEx", hand);
        // A child of the extinguisher copy, so it shows only when both are active.
        sprayEffect = &engine.createObject("Spray", &fireEx->transform());
        sprayEffect->SetActive(false);
        cloth = handCopy("HandCloth", hand);
        cheese = handCopy("HandCheese", hand);
        // Unlike the hand copies, this one stands at the root of the scene and does not move with
        // the body.
        noodles = &engine.createObject("Noodles");
        noodles->SetActive(false);
        pickUpButton = button("PickUpButton");
        makeItemButton = button("MakeItemButton");
        pushButton = button("PushButton");
        playerCollider = &player->AddComponent<vh::BoxCollider>();
        movement = &player->AddComponent<PlayerMovement>();
        movement->m_PickUpButton = pickUpButton;
        movement->m_MakeItemButton = makeItemButton;
        movement->m_PushButton = pushButton;
        movement->m_Book = book;
        movement->m_Pan = pan;
        movement->m_Bowl = bowl;
        movement->m_Knife = knife;
        movement->m_FireEx = fireEx;
        movement->m_Cloth = cloth;
        movement->m_Cheese = cheese;
        movement->m_Noddles = noodles;
        movement->levelManager = director;
    }

    // An interaction volume (a trigger box) with its stand marker as first child.
    pickItem& volume(const std::string& name, vh::Vec3 marker = {3, 0, 4},
                     vh::Quat markerRotation = vh::vmath::euler(0, 45, 0),
                     vh::Transform* parent = nullptr) {
        vh::GameObject& v = engine.createObject(name, parent);
        v.transform().setPosition({10, 0, 10});
        v.AddComponent<vh::BoxCollider>().isTrigger = true;
        vh::GameObject& m = engine.createObject(name + "Marker", &v.transform());
        // Set in world space after parenting, so the volume's own place does not shift it: with no
        // parent, the default (3, 0, 4) becomes a local position of (-7, 0, -6).
        m.transform().setPosition(marker);
        m.transform().setRotation(markerRotation);
        pickItem& p = v.AddComponent<pickItem>();
        // The volume holds the Button components, while the movement component holds the objects
        // they sit on. Both lead to the same buttons.
        p.pickup = {pickUpButton->GetComponent<vh::Button>()};
        p.push = {pushButton->GetComponent<vh::Button>()};
        return p;
    }

    // A scene item that can be picked up, with a marker child (a spinning arrow, say).
    vh::GameObject& sceneItem(const std::string& name) {
        // Placed where the volumes stand, but not linked to one: a test has to set the volume's
        // item itself.
        vh::GameObject& item = engine.createObject(name);
        item.transform().setPosition({10, 0, 10});
        engine.createObject(name + "Arrow", &item.transform());
        return item;
    }

    // Calls the handler directly; the player stays where it is and no physics step is needed.
    void enter(pickItem& v) { v.OnTriggerEnter(*playerCollider); }

    // Picks the item up through its volume and lets the pick animation run out.
    void pickUp(vh::GameObject& item, int animation = 2) {
        // Adds a new volume on each call and leaves the earlier ones in the scene.
        pickItem& v = volume("PickVolume");
        v.pickupItem = true;
        v.item = &item;
        v.m_Animation = animation;
        // The volume must be filled in before this, and PickUpItem called after it, since the
        // entry is what tells the movement component about the item.
        enter(v);
        movement->PickUpItem();
        // The Pick state lasts one second, so this leaves 0.2 s to spare.
        engine.runSeconds(1.2);
    }
};

}  // namespace player_testing
