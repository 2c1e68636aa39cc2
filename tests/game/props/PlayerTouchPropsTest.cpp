// Props that react to the player walking into them: markers that switch off or
// go (chained to the next one), and the teleporter.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/StatusC.h"
#include "game/props/SelfDeactived.h"
#include "game/props/TeleporterC.h"
#include "game/props/destorypartice.h"
#include "tests/game/props/PropsScene.h"

namespace {

using namespace props_testing;

// Walks two capsules, one tagged as the player and one as an enemy, into trigger volumes and
// checks how the props respond. Both start parked at x = 10, clear of the volumes at the origin,
// which reach one unit to each side. stepInto and stepOut move a capsule and run one frame, so a
// touch has been handled by the time they return. Markers adds a chain of two markers with the
// second switched off, and Teleport adds a door and a scene source that records which scenes get
// built. The engine is declared before the objects made from it.
class PlayerTouchProps : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::GameObject& player = walker(engine, "Player", "Player");
    vh::GameObject& stranger = walker(engine, "Enemy", "Stranger");

    void frames(int n) { engine.runFrames(n, kStep); }
    void seconds(double s) { engine.runSeconds(s, kStep); }
};

// The enemy goes first and is moved out again, so the switch-off seen afterwards can come from the
// player's touch alone. The prop disables its own component as well as the object.
TEST_F(PlayerTouchProps, SelfDeactivedSwitchesOffForThePlayerOnly) {
    vh::GameObject& pickUp = volume(engine, "PickUp");
    auto& self = pickUp.AddComponent<SelfDeactived>();
    frames(1);
    stepInto(engine, stranger);
    EXPECT_TRUE(pickUp.activeSelf());
    stepOut(engine, stranger);
    stepInto(engine, player);
    EXPECT_FALSE(pickUp.activeSelf());
    EXPECT_FALSE(self.enabled());
}

class Markers : public PlayerTouchProps {
protected:
    vh::GameObject& marker = volume(engine, "Marker");
    // Bound to the object makeNext() returns, which is already inactive, so it is off before the
    // first frame.
    vh::GameObject& next = makeNext();
    destorypartice& prop = marker.AddComponent<destorypartice>();

    vh::GameObject& makeNext() {
        // Thirty units along z keeps this volume out of reach of a capsule at the origin, so a
        // single step cannot touch both markers.
        vh::GameObject& g = volume(engine, "NextMarker", vh::Vec3(0, 0, 30));
        g.SetActive(false);
        return g;
    }
    // Searches by name instead of using the marker reference, which must not be followed once the
    // object has been destroyed.
    bool markerGone() const { return engine.find("Marker", true) == nullptr; }
    void SetUp() override {
        // The link is set before the first frame, but tests may still change it, because the prop
        // reads Next when it is touched.
        prop.Next = &next;
        frames(1);
    }
};

TEST_F(Markers, OnFootTheMarkerGoesAndTheNextComesOnAtOnce) {
    stepInto(engine, stranger);
    EXPECT_FALSE(markerGone()) << "only the player counts";
    // The stranger still stands at the origin, so the player enters half a unit along z, which is
    // inside the box's reach of one unit.
    stepInto(engine, player, vh::Vec3(0, 0, 0.5f));
    EXPECT_TRUE(markerGone());
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(Markers, OutOfTheCarTheMarkerWaitsThreeSecondsAndCountsTheFirstTouchOnly) {
    // Set after SetUp has already run a frame, so the flag has to be read at the touch, not at
    // start.
    prop.OutOfCar = true;
    stepInto(engine, player);
    auto* box = marker.GetComponent<vh::BoxCollider>();
    EXPECT_FALSE(box->enabled()) << "its volume is off during the wait";
    EXPECT_FALSE(next.activeSelf());

    // Leaving and coming back in the wait changes nothing: one routine, one timer.
    stepOut(engine, player);
    stepInto(engine, player);
    // With the two steps above, about 2.94 s have passed since the first touch, just short of the
    // three seconds. The 0.2 s that follow bring it to about 3.14 s.
    seconds(2.9);
    EXPECT_FALSE(markerGone());
    EXPECT_FALSE(next.activeSelf());
    seconds(0.2);
    EXPECT_TRUE(markerGone());
    EXPECT_TRUE(next.activeSelf());
}

// The second marker gets its component and link while still inactive. The first touch switches it
// on, and the player then jumps to z = 30 to set it off. The third, at z = 60, is out of reach of
// both steps and comes on through the link alone.
TEST_F(Markers, ChainedMarkersLeadOnFromOneToTheNext) {
    auto& second = next.AddComponent<destorypartice>();
    vh::GameObject& third = volume(engine, "ThirdMarker", vh::Vec3(0, 0, 60));
    third.SetActive(false);
    second.Next = &third;
    stepInto(engine, player);
    ASSERT_TRUE(next.activeSelf());
    stepInto(engine, player, vh::Vec3(0, 0, 30));
    EXPECT_EQ(engine.find("NextMarker", true), nullptr);
    EXPECT_TRUE(third.activeSelf());
}

TEST_F(Markers, TheLastMarkerGoesEvenWithoutANextOne) {
    // The marker is still destroyed although the method stops at the missing link, so its removal
    // must not depend on Next being set.
    prop.Next = nullptr;
    stepInto(engine, player);
    EXPECT_TRUE(markerGone());
    EXPECT_EQ(
        log.count(
            "MissingReference: Marker/destorypartice.OnTriggerEnter stopped: Next is not set"),
        1);
}

class Teleport : public PlayerTouchProps {
protected:
    std::vector<std::string> built;
    vh::GameObject& door = volume(engine, "Door");
    TeleporterC& teleporter = door.AddComponent<TeleporterC>();

    void SetUp() override {
        auto source = std::make_shared<vh::FunctionSceneSource>();
        // The lambda copies the name pointer, which refers to a string literal and so stays valid
        // when a load runs the builder later.
        for (const char* name : {"Level1", "Cave"})
            source->add(name, [this, name](vh::Engine&) { built.push_back(name); });
        engine.scenes().setBuildOrder({"Level1", "Cave"});
        engine.scenes().setSource(source);
        frames(1);
    }
};

TEST_F(Teleport, ThePlayerLearnsItsSpawnPointAndTheSceneLoads) {
    auto& status = player.AddComponent<StatusC>();
    // Keeps the player, and with it the status reference read below, alive through the scene load.
    engine.DontDestroyOnLoad(player);
    teleporter.teleportToMap = "Cave";
    teleporter.spawnPointName = "CaveMouth";
    stepInto(engine, player);
    EXPECT_EQ(status.spawnPointName, "CaveMouth");
    EXPECT_EQ(built, std::vector<std::string>{"Cave"});
    EXPECT_EQ(engine.scenes().activeSceneName(), "Cave");
}

// Neither teleporter field is touched, so this pins the component's default destination and spawn
// point name.
TEST_F(Teleport, DefaultsLeadToLevelOneAtItsFirstSpawn) {
    auto& status = player.AddComponent<StatusC>();
    engine.DontDestroyOnLoad(player);
    stepInto(engine, player);
    EXPECT_EQ(status.spawnPointName, "PlayerSpawn1");
    EXPECT_EQ(built, std::vector<std::string>{"Level1"});
}

TEST_F(Teleport, OthersAndAPlayerWithoutStatusGoNowhere) {
    stepInto(engine, stranger);
    stepOut(engine, stranger);
    stepInto(engine, player);  // no status component
    // One more frame gives a requested load the chance to run before the list is checked for being
    // empty.
    frames(1);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(log.count("MissingReference: Door/TeleporterC.OnTriggerEnter stopped: StatusC (the "
                        "player's status) is not set"),
              1);
}

}  // namespace
