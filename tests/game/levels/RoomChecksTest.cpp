// The room checks: the inner room's ten-second check that switches the room off
// unless the player comes in, and the outer room's delayed switch-off that the
// player cancels by coming in.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/levels/DoubleCheck.h"
#include "game/levels/InnerDoorOpenInside.h"
#include "game/levels/InnerDoorOpenOutside.h"
#include "game/levels/OutterDoubleCheck.h"
#include "tests/game/levels/DoorFixture.h"

namespace story_testing {
namespace {

// Tests two trigger volumes that decide whether a room's contents stay on. The inner check counts
// down ten seconds once armed and switches the room off unless the player steps in; the outer one
// switches it off six seconds after SwitchOffRoom unless the player cancels that. Each test starts
// a check, lets the clock run to either side of the limit, and steps walkers in and out in
// between. The outcome is read from the room's active state, the check's own getters and the log.
constexpr float kCheckZ = 30;  // the check volume, well away from everything else

class RoomCheck : public DoorScene {
protected:
    vh::GameObject* room = nullptr;
    vh::GameObject* checkObject = nullptr;
    DoubleCheck* check = nullptr;

    RoomCheck() {
        room = &make("RoomItems");
        // The check is a child of the room it switches off, so it goes inactive together with the
        // room.
        checkObject = &make("DoubleCheck", room);
        checkObject->transform().setPosition(vh::Vec3(0, 0, kCheckZ));
        checkObject->AddComponent<vh::SphereCollider>().isTrigger = true;
        check = &checkObject->AddComponent<DoubleCheck>();
        check->RoomItems = room;
        frame();
    }
    // Enable comes first, then the countdown from ten is started; calling both again arms a check
    // that has already been used.
    void arm() {
        check->Enable();
        check->StartCountDown();
    }
    void enterCheck(vh::GameObject& w) { stepTo(w, vh::Vec3(0, 0, kCheckZ)); }
};

// The two waits bracket the limit at 9.9 and 10.1 seconds. Afterwards the check has reset itself:
// switched off, not counting, and back at 10.
TEST_F(RoomCheck, ARoomNobodyEntersGoesOffAfterTenSeconds) {
    arm();
    seconds(9.9);
    EXPECT_TRUE(room->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(room->activeSelf());
    // This line belongs to the countdown; a switch-off caused by the player stepping in logs Items
    // Off. instead.
    EXPECT_EQ(log.count("Update Items Off."), 1);
    EXPECT_FALSE(check->switchedOn());
    EXPECT_FALSE(check->counting());
    EXPECT_FLOAT_EQ(check->timeLeft(), 10);
}

TEST_F(RoomCheck, ThePlayerComingInKeepsTheRoomOnAndStopsTheCheck) {
    vh::GameObject& w = walker("Player");
    arm();
    seconds(5);
    enterCheck(w);
    EXPECT_TRUE(check->playerEntered());
    EXPECT_FALSE(check->switchedOn());
    EXPECT_FALSE(check->counting());
    EXPECT_FLOAT_EQ(check->timeLeft(), 10);
    // Longer than a full countdown, so one that was still running would have switched the room
    // off.
    seconds(12);
    EXPECT_TRUE(room->activeSelf());
    EXPECT_FALSE(logged("Items Off."));
    EXPECT_FALSE(logged("Update Items Off."));
}

TEST_F(RoomCheck, OnlyThePlayerCounts) {
    vh::GameObject& w = walker("Enemy");
    arm();
    seconds(5);
    enterCheck(w);
    EXPECT_FALSE(check->playerEntered());
    // The enemy does not restart the count: 5 + 5.2 passes the ten seconds.
    seconds(5.2);
    EXPECT_FALSE(room->activeSelf());
}

TEST_F(RoomCheck, ASwitchedOffCheckStillNoticesThePlayer) {
    vh::GameObject& w = walker("Player");
    ASSERT_TRUE(check->switchedOn());
    arm();
    seconds(10.2);  // off by itself
    ASSERT_FALSE(check->switchedOn());
    // The check went inactive with its room, so the room must be on again before the trigger can
    // notice anyone.
    room->SetActive(true);
    enterCheck(w);
    EXPECT_TRUE(check->playerEntered());
}

TEST_F(RoomCheck, OnceThePlayerHasBeenInTheCountdownRunsOutAtMinusOneAndNeverSwitchesOff) {
    vh::GameObject& w = walker("Player");
    arm();
    enterCheck(w);
    stepAway(w);
    arm();  // the door passed again
    // The count needs 11 seconds to go from 10 to -1, so after 12 it has stopped there. It passes
    // zero without switching the room off because the player has been in before.
    seconds(12);
    EXPECT_TRUE(room->activeSelf());
    EXPECT_TRUE(check->counting());
    EXPECT_LE(check->timeLeft(), -1.0f);
    // The count may overshoot -1 by less than one frame of 1/60 s; the extra 1e-4 allows for
    // rounding.
    EXPECT_GT(check->timeLeft(), -1.0f - 1.0f / 60.0f - 1e-4f);
    // Coming in with the countdown past zero switches the room off there and then.
    enterCheck(w);
    EXPECT_EQ(log.count("Items Off."), 1);
    EXPECT_FALSE(room->activeSelf());
}

TEST_F(RoomCheck, AChecksThatTheSceneListsAsDisabledStartsSwitchedOff) {
    vh::GameObject& other = make("OtherRoom");
    // Made inactive so that the component does not wake before setEnabled(false); the disabled
    // flag has to be in place when it wakes.
    vh::GameObject& o = make("DoubleCheck", &other, false);
    auto& c = o.AddComponent<DoubleCheck>();
    c.setEnabled(false);
    o.SetActive(true);  // wakes now, as a loaded scene's object would
    frame();
    EXPECT_FALSE(c.switchedOn());
    EXPECT_TRUE(c.enabled()) << "the engine keeps handing it trigger hooks";
}

// The inner door and the room check together, as the house uses them.
TEST_F(RoomCheck, PassingAnInnerDoorWithoutGoingInSwitchesTheRoomOffTenSecondsLater) {
    buildDoor();
    // Starts off, so it is the step outside the door that must switch it on.
    room->SetActive(false);
    auto& in = inside->AddComponent<InnerDoorOpenInside>();
    auto& out = outside->AddComponent<InnerDoorOpenOutside>();
    vh::GameObject& corridor = make("Corridor");
    vh::GameObject& corridorCheck = make("CorridorCheck");
    // The two sides mirror each other: the room is next for someone outside and previous for
    // someone inside, and both sides share the same check.
    out.nextRoomItems = room;
    out.previousRoomItems = &make("Nothing");
    out.dCheck = checkObject;
    out.innerDCheck = &corridorCheck;
    in.nextRoomItems = &corridor;
    in.previousRoomItems = room;
    in.dCheck = checkObject;
    in.innerDCheck = &corridorCheck;
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    EXPECT_TRUE(room->activeSelf());
    stepAway(w);
    // No arm() here, as the door starts the countdown. The waits reach 9.8 and then 10.1 seconds
    // after the player has left.
    seconds(9.8);
    EXPECT_TRUE(room->activeSelf());
    seconds(0.3);
    EXPECT_FALSE(room->activeSelf());
}

// ---- The outer room's switch-off ------------------------------------------------------

class OuterRoomCheck : public DoorScene {
protected:
    vh::GameObject* room = nullptr;
    OutterDoubleCheck* check = nullptr;

    OuterRoomCheck() {
        room = &make("Lawn");
        // Unlike the inner check, this volume is not a child of its room, so it still notices the
        // player while the room is off.
        vh::GameObject& volume = make("LawnCheck");
        volume.transform().setPosition(vh::Vec3(0, 0, kCheckZ));
        volume.AddComponent<vh::SphereCollider>().isTrigger = true;
        check = &volume.AddComponent<OutterDoubleCheck>();
        check->RoomItems = room;
        frame();
    }
    void enterCheck(vh::GameObject& w) { stepTo(w, vh::Vec3(0, 0, kCheckZ)); }
};

TEST_F(OuterRoomCheck, SwitchesTheRoomOffSixSecondsAfterBeingTold) {
    check->SwitchOffRoom();
    seconds(5.9);
    EXPECT_TRUE(room->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(room->activeSelf());
}

TEST_F(OuterRoomCheck, ThePlayerComingInCancelsThePendingSwitchOff) {
    vh::GameObject& w = walker("Player");
    check->SwitchOffRoom();
    seconds(3);
    enterCheck(w);
    EXPECT_FALSE(check->switchingOff());
    // Three seconds before and five after make eight, past the six at which the room would have
    // gone off.
    seconds(5);
    EXPECT_TRUE(room->activeSelf());
}

// No switch-off is pending here; entering alone turns the room on.
TEST_F(OuterRoomCheck, ThePlayerComingInSwitchesAnOffRoomBackOn) {
    vh::GameObject& w = walker("Player");
    room->SetActive(false);
    enterCheck(w);
    EXPECT_TRUE(room->activeSelf());
}

TEST_F(OuterRoomCheck, AnEnemyComingInChangesNothing) {
    vh::GameObject& w = walker("Enemy");
    check->SwitchOffRoom();
    seconds(3);
    enterCheck(w);
    EXPECT_TRUE(check->switchingOff());
    // 3 + 3.1 passes six seconds, so the enemy neither cancelled nor restarted the wait.
    seconds(3.1);
    EXPECT_FALSE(room->activeSelf());
}

}  // namespace
}  // namespace story_testing
