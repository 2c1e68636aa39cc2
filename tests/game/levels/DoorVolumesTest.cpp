// The house's doors: who may open which door from which side, how long each kind
// stays open, what the faces switch on the way and on closing, the solid leaf
// collider, the nudge of the inner corridor face, and the level-2 report of the
// main door to the director.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Text.h"
#include "game/common/LevelState.h"
#include "game/levels/DoorOpenInside.h"
#include "game/levels/DoorOpenOutside.h"
#include "game/levels/DoubleCheck.h"
#include "game/levels/InnerDoorOpenInside.h"
#include "game/levels/InnerDoorOpenOutside.h"
#include "game/levels/LevelManager.h"
#include "tests/game/levels/DoorFixture.h"

namespace story_testing {
namespace {

// Steps tagged walkers into the two faces of doors built in code and checks what opens, what is
// switched on or off, and when the door closes again. The fixture adds two builders to the shared
// door scene: outer doors come with a director for sound and warning text, inner doors with two
// areas and their check objects. A test builds one door, lets a frame pass, creates a walker well
// away from it, lets another frame pass and then steps into a face. Waits are in simulated seconds
// and end a little before or after the expected moment, so changing a delay means changing the
// waits around it.
enum class Face { OuterOutside, OuterInside, InnerOutside, InnerInside };

// The result becomes part of generated test names, so each face needs its own text, made of
// letters, digits or underscores only.
const char* faceName(Face f) {
    switch (f) {
        case Face::OuterOutside:
            return "OuterOutside";
        case Face::OuterInside:
            return "OuterInside";
        case Face::InnerOutside:
            return "InnerOutside";
        case Face::InnerInside:
            return "InnerInside";
    }
    // Reached only by a value outside the enumerators; it gives every path a return.
    return "?";
}

bool isOutsideFace(Face f) { return f == Face::OuterOutside || f == Face::InnerOutside; }

// A door of either kind with both faces, the rooms the inner faces switch, and a
// director with its door sound for the outer ones.
class Doors : public DoorScene {
protected:
    // These stay null until a builder runs: buildOuter fills the outer pair, behindOuter and the
    // director, buildInner the inner pair and the rooms.
    DoorOpenOutside* outerOut = nullptr;
    DoorOpenInside* outerIn = nullptr;
    InnerDoorOpenOutside* innerOut = nullptr;
    InnerDoorOpenInside* innerIn = nullptr;
    vh::GameObject *corridorItems = nullptr, *roomItems = nullptr, *roomCheck = nullptr,
                   *corridorCheck = nullptr, *behindOuter = nullptr;
    DoubleCheck* check = nullptr;
    vh::GameObject* directorObject = nullptr;
    LevelManager* director = nullptr;
    vh::Text* insText = nullptr;

    // The level is static and outlives the fixture, so it is reset here; otherwise a level set by
    // MainDoorReport would carry over into the next test.
    Doors() { Utiltiy::LevelState::CurrentLevel = 1; }

    // Dereferenced without a check, so the engine's audio system has to be running on the
    // recording backend.
    vh::RecordingAudioBackend& sounds() { return *engine.system<vh::AudioSystem>().recording(); }

    void addDirector() {
        directorObject = &make("Director");
        directorObject->AddComponent<vh::AudioSource>();
        director = &directorObject->AddComponent<LevelManager>();
        // This is the clip name the tests count in the recording.
        director->m_DoorOpen = "door";
        insText = &make("InsText").AddComponent<vh::Text>();
        director->m_InsText = insText;
    }

    void buildOuter(const std::string& parentName = "Volumes") {
        addDirector();
        buildDoor(parentName);
        // Starts switched off, so that a face showing it can be noticed.
        behindOuter = &make("BehindTheDoor", nullptr, false);
        outerIn = &inside->AddComponent<DoorOpenInside>();
        outerOut = &outside->AddComponent<DoorOpenOutside>();
        // Loops over the addresses of the two fields, so that both faces are given the same room.
        for (auto* room : {&outerIn->RoomItems, &outerOut->RoomItems}) *room = behindOuter;
        outerIn->hasRoomItems = outerOut->hasRoomItems = true;
    }

    void buildInner() {
        buildDoor();
        corridorItems = &make("CorridorItems");
        // The corridor contents are on and the room is off, as for a player standing in the
        // corridor. Tests that start in the room have to switch this round first.
        roomItems = &make("RoomItems", nullptr, false);
        // The name matters: with any other name for this child the corridor face stops before it
        // starts the closing sequence, as a test below shows.
        roomCheck = &make("DoubleCheck", roomItems);
        roomCheck->AddComponent<vh::SphereCollider>().isTrigger = true;
        // 30 units away, the check volume touches neither the door nor a walker parked at x = 12,
        // so nobody counts as being in the room unless a test moves it.
        roomCheck->transform().setPosition(vh::Vec3(0, 0, 30));
        check = &roomCheck->AddComponent<DoubleCheck>();
        check->RoomItems = roomItems;
        corridorCheck = &make("CorridorCheck", nullptr, false);
        innerIn = &inside->AddComponent<InnerDoorOpenInside>();
        innerOut = &outside->AddComponent<InnerDoorOpenOutside>();
        // Corridor face: into the room; room face: back into the corridor.
        innerOut->previousRoomItems = corridorItems;
        innerOut->nextRoomItems = roomItems;
        innerIn->previousRoomItems = roomItems;
        innerIn->nextRoomItems = corridorItems;
        // Both faces share the same two check objects and switch them in opposite ways: the
        // corridor face leaves the room's check on and the corridor's off, the room face the
        // reverse.
        innerOut->dCheck = innerIn->dCheck = roomCheck;
        innerOut->innerDCheck = innerIn->innerDCheck = corridorCheck;
    }

    void build(Face f) {
        if (f == Face::OuterOutside || f == Face::OuterInside)
            buildOuter();
        else
            buildInner();
        // Runs after the wiring, so the components have their fields filled in by their first
        // frame.
        frame();
    }

    vh::GameObject& faceObject(Face f) { return isOutsideFace(f) ? *outside : *inside; }
    vh::GameObject& oppositeObject(Face f) { return isOutsideFace(f) ? *inside : *outside; }
    // Each side drives its own bool in the one animator, so open() has to ask for the bool of the
    // face that was entered; the other one says nothing about it.
    const char* parameterOf(Face f) { return isOutsideFace(f) ? "openDoor" : "inside"; }
    void stepInto(vh::GameObject& w, Face f) { isOutsideFace(f) ? stepOutside(w) : stepInside(w); }

    bool open(Face f) { return animator->GetBool(parameterOf(f)); }
};

// ---- Who opens which door -----------------------------------------------------------

struct OpenerCase {
    Face face;
    const char* tag;
    bool opens;
};

class WhoOpens : public Doors, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(WhoOpens, EnemiesOpenOnlyTheOuterDoors) {
    const OpenerCase& c = GetParam();
    build(c.face);
    vh::GameObject& w = walker(c.tag);
    frame();
    stepInto(w, c.face);
    EXPECT_EQ(open(c.face), c.opens);
    // Opening hides the opposite face and a refusal leaves it on, hence the negated flag.
    EXPECT_EQ(oppositeObject(c.face).activeSelf(), !c.opens);
    // Only the outer doors are built with a director, so only they can play the door sound.
    if (c.face == Face::OuterOutside || c.face == Face::OuterInside) {
        EXPECT_EQ(sounds().count("door"), c.opens ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, WhoOpens,
                         ::testing::Values(OpenerCase{Face::OuterOutside, "Player", true},
                                           OpenerCase{Face::OuterOutside, "Enemy", true},
                                           OpenerCase{Face::OuterOutside, "Enemy2", false},
                                           OpenerCase{Face::OuterInside, "Player", true},
                                           OpenerCase{Face::OuterInside, "Enemy", true},
                                           OpenerCase{Face::OuterInside, "Untagged", false},
                                           OpenerCase{Face::InnerOutside, "Player", true},
                                           OpenerCase{Face::InnerOutside, "Enemy", false},
                                           OpenerCase{Face::InnerInside, "Player", true},
                                           OpenerCase{Face::InnerInside, "Enemy", false}),
                         [](const auto& info) {
                             // Joins face and tag, for example InnerOutside_Enemy, because neither
                             // alone is unique in the list.
                             return std::string(faceName(info.param.face)) + "_" + info.param.tag;
                         });

TEST_F(Doors, TheOutsideFacesLogTheirParentOnEveryEntryEvenWhenTheyIgnoreIt) {
    buildInner();
    frame();
    vh::GameObject& enemy = walker("Enemy");
    frame();
    stepOutside(enemy);
    // The enemy has to leave before it can enter again; standing in the face would bring no second
    // entry and the count would stay at 1.
    stepAway(enemy);
    stepOutside(enemy);
    EXPECT_EQ(log.count("Parent = Volumes"), 2);
    EXPECT_FALSE(open(Face::InnerOutside));
}

// ---- How long each door stays open --------------------------------------------------

struct ClosingCase {
    Face face;
    double delay;  // s from the entry to closing
};

class ClosingDelay : public Doors, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingDelay, EachFaceClosesAfterItsOwnDelayAndPutsTheDoorBack) {
    const ClosingCase& c = GetParam();
    build(c.face);
    vh::GameObject& w = walker("Player");
    frame();
    // Placed by hand with a single frame instead of stepTo, which runs 0.05 s, so that the moment
    // of entry is known to within a frame.
    w.transform().setPosition(isOutsideFace(c.face) ? vh::Vec3(0, 0, kOutsideZ)
                                                    : vh::Vec3(0, 0, kInsideZ));
    frame();  // the physics step of this frame reports the entry
    ASSERT_TRUE(open(c.face));
    stepAway(w);
    // stepAway has already used 0.05 s, so this check falls about 0.1 s before closing and the
    // next one about 0.1 s after it. For a delay of 5 that is 4.9 s and 5.1 s.
    seconds(c.delay - 0.15);
    EXPECT_TRUE(open(c.face)) << "closed early";
    EXPECT_FALSE(oppositeObject(c.face).activeSelf());
    seconds(0.2);
    EXPECT_FALSE(open(c.face)) << "still open";
    EXPECT_TRUE(oppositeObject(c.face).activeSelf());
    // Both colliders are checked whichever face was used, since a closed door must have its leaf
    // solid and its outside face ready again.
    EXPECT_TRUE(solid->enabled());
    EXPECT_TRUE(outsideBox->enabled());
}

INSTANTIATE_TEST_SUITE_P(Doors, ClosingDelay,
                         ::testing::Values(ClosingCase{Face::OuterOutside, 2},
                                           ClosingCase{Face::OuterInside, 5},
                                           ClosingCase{Face::InnerOutside, 5},
                                           ClosingCase{Face::InnerInside, 5}),
                         [](const auto& info) { return faceName(info.param.face); });

TEST_F(Doors, AnOutsideFaceCannotFireAgainUntilItsDoorHasClosed) {
    buildOuter();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    // The face switches its own trigger box off on entry, so the second step into it goes
    // unnoticed and the sound count stays at 1.
    EXPECT_FALSE(outsideBox->enabled());
    stepAway(w);
    stepOutside(w);
    EXPECT_EQ(sounds().count("door"), 1);
    stepAway(w);
    // With the four steps of 0.05 s this makes about 2.2 s since the entry, past the 2 s this face
    // stays open.
    seconds(2);
    EXPECT_TRUE(outsideBox->enabled());
    stepOutside(w);
    EXPECT_EQ(sounds().count("door"), 2);
}

TEST_F(Doors, EveryEntryOfAnInsideFaceClosesTheDoorAgainAndTheFirstOneWins) {
    buildOuter();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepInside(w);
    stepAway(w);
    seconds(2);
    stepInside(w);  // a second closing sequence, 2 s behind the first
    stepAway(w);
    // About 5.1 s after the first entry and 3 s after the second, so only the first sequence can
    // have ended.
    seconds(2.9);
    EXPECT_FALSE(open(Face::OuterInside)) << "the first sequence closes the door";
    EXPECT_TRUE(outside->activeSelf());
    // The first closing has already hidden the room; it is shown again by hand so that the second
    // closing has something visible to do.
    behindOuter->SetActive(true);
    // Reaches about 7.3 s, past the end of the second sequence at about 7.1 s.
    seconds(2.2);
    EXPECT_FALSE(behindOuter->activeSelf()) << "the second sequence repeats the closing steps";
}

// ---- The solid leaf collider ----------------------------------------------------------

TEST_F(Doors, OnlyAFaceWithoutABoxOfItsOwnSwitchesTheSolidColliderOff) {
    buildOuter();
    frame();
    ASSERT_EQ(outerOut->doorBoxCollider(), outsideBox) << "the outside face is its own first box";
    // The inside face carries a sphere, so the search for a box goes on upwards to the door
    // itself.
    ASSERT_EQ(outerIn->doorBoxCollider(), solid);
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    EXPECT_TRUE(solid->enabled());
    stepAway(w);
    // The outside face hides the inside one while the door is open, so its 2 s have to pass before
    // stepping inside can have an effect.
    seconds(2.1);
    stepInside(w);
    EXPECT_FALSE(solid->enabled());
    stepAway(w);
    seconds(5);
    EXPECT_TRUE(solid->enabled());
}

// ---- What the faces switch -----------------------------------------------------------

TEST_F(Doors, TheOuterDoorShowsTheRoomBehindItAndTheInsideFaceHidesItOnClosing) {
    buildOuter();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    EXPECT_TRUE(behindOuter->activeSelf());
    stepAway(w);
    seconds(2.1);
    EXPECT_TRUE(behindOuter->activeSelf()) << "the outside face leaves it on";
    stepInside(w);
    stepAway(w);
    // With the two steps this is about 4.9 s after the entry, just short of the 5 s closing; the
    // next wait goes to about 5.2 s.
    seconds(4.8);
    EXPECT_TRUE(behindOuter->activeSelf());
    seconds(0.3);
    EXPECT_FALSE(behindOuter->activeSelf());
}

TEST_F(Doors, WithoutRoomItemsTheOuterDoorStillOpensAndCloses) {
    buildOuter();
    // hasRoomItems stays true from the builder, so the faces meet a null room although the flag
    // promises one.
    outerOut->RoomItems = nullptr;
    outerIn->RoomItems = nullptr;
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepInside(w);
    stepAway(w);
    seconds(5.1);
    EXPECT_FALSE(open(Face::OuterInside));
    // The other face coming back shows that the closing sequence ran on past the absent room.
    EXPECT_TRUE(outside->activeSelf());
}

TEST_F(Doors, TheInnerCorridorFaceOpensTheRoomAndStartsItsCheck) {
    buildInner();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    EXPECT_TRUE(roomItems->activeSelf());
    EXPECT_TRUE(roomCheck->activeSelf());
    EXPECT_FALSE(corridorCheck->activeSelf());
    // The check object sat under a switched-off room until now, so it is the entry that gets it
    // going.
    EXPECT_TRUE(check->switchedOn());
    EXPECT_TRUE(check->counting());
    stepAway(w);
    seconds(5.1);
    // The walker waits at x = 12, outside any check volume, so nothing keeps the corridor on.
    EXPECT_FALSE(corridorItems->activeSelf()) << "the room left behind goes on closing";
}

TEST_F(Doors, TheInnerRoomFaceSwapsTheChecksAndSwitchesTheRoomOffOnClosing) {
    buildInner();
    // Turns the builder's starting state round: the player is now in the room and the corridor is
    // off.
    roomItems->SetActive(true);
    corridorItems->SetActive(false);
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepInside(w);
    // The room's check goes off at once, while the room itself is switched off only when the door
    // closes.
    EXPECT_FALSE(roomCheck->activeSelf());
    EXPECT_TRUE(corridorCheck->activeSelf());
    EXPECT_TRUE(corridorItems->activeSelf());
    stepAway(w);
    seconds(5.1);
    EXPECT_FALSE(roomItems->activeSelf());
}

TEST_F(Doors, ARoomWithoutItsCheckLeavesTheInnerDoorOpen) {
    buildInner();
    // Only the name changes; dCheck still points at this object, so the test shows that the face
    // also depends on finding the check by name.
    roomCheck->name = "Check";
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepOutside(w);
    EXPECT_TRUE(roomItems->activeSelf()) << "the steps before the missing check stay done";
    stepAway(w);
    // Longer than the 5 s delay, so a closing sequence would have ended by now.
    seconds(6);
    EXPECT_TRUE(open(Face::InnerOutside)) << "no closing sequence was started";
    // Only closing brings the opposite face back, so it stays hidden as long as the door stands
    // open.
    EXPECT_FALSE(inside->activeSelf());
}

// ---- Coming back before the door closes -----------------------------------------------

// The player leaves through an inner door and comes back within the 5 s the door
// stays open: the closing must not switch off the room the player stands in. Each
// side's check volume ("DoubleCheck" under its contents) is where the room is.
class ComingBack : public Doors, public ::testing::WithParamInterface<Face> {
protected:
    // With a radius of 3 the check volumes reach from 3 to 9 on either side of the door, while the
    // faces end at 3. A player at 6 is therefore well inside one volume and clear of the face.
    static constexpr float kRoomZ = 6, kCorridorZ = -6;

    void buildRooms() {
        buildInner();
        auto area = [](vh::GameObject& check, float z) {
            check.transform().setPosition(vh::Vec3(0, 0, z));
            // The builder has already given the room's check a sphere, but the corridor's new
            // check has none, so one is added only where needed.
            auto* sphere = check.GetComponent<vh::SphereCollider>();
            if (!sphere) sphere = &check.AddComponent<vh::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 3;
        };
        area(*roomCheck, kRoomZ);
        // Gives the corridor contents a check under the same name as the room's, so that both
        // sides can tell whether the player is in them.
        area(make("DoubleCheck", corridorItems), kCorridorZ);
    }

    // The room face leads out of the room and the corridor face out of the corridor, so home() and
    // across() swap with the parameter.
    bool fromRoom() const { return GetParam() == Face::InnerInside; }
    vh::Vec3 home() const { return vh::Vec3(0, 0, fromRoom() ? kRoomZ : kCorridorZ); }
    vh::Vec3 across() const { return vh::Vec3(0, 0, fromRoom() ? kCorridorZ : kRoomZ); }

    // Stands the player in the side the face leads out of and walks him out
    // through the door; returns that side's contents.
    vh::GameObject& leaveThroughTheDoor() {
        buildRooms();
        vh::GameObject& left = fromRoom() ? *roomItems : *corridorItems;
        // Needed for the room, which the builder leaves switched off; the corridor contents are on
        // already.
        left.SetActive(true);
        frame();
        player = &walker("Player");
        stepTo(*player, home());
        stepInto(*player, GetParam());
        return left;
    }

    vh::GameObject* player = nullptr;
};

TEST_P(ComingBack, TheClosingDoorLeavesOnTheRoomThePlayerIsBackIn) {
    vh::GameObject& left = leaveThroughTheDoor();
    ASSERT_TRUE(open(GetParam()));
    stepTo(*player, across());
    seconds(1);
    // Walking back into the room crosses its face again and may begin another closing, which is
    // why the test waits 6 s more after the first one.
    if (fromRoom()) stepInside(*player);  // the room face is live while the door is open
    stepTo(*player, home());
    // Adds up to more than 5 s since the player left, so the first closing has happened while he
    // stood at home for about 4 s.
    seconds(4.2);
    EXPECT_FALSE(open(GetParam())) << "the door has closed";
    EXPECT_TRUE(left.activeSelf()) << "switched off under the player";
    seconds(6);
    EXPECT_TRUE(left.activeSelf()) << "a later closing switched it off";
}

TEST_P(ComingBack, ARoomThePlayerStaysOutOfIsStillSwitchedOff) {
    vh::GameObject& left = leaveThroughTheDoor();
    stepTo(*player, across());
    seconds(5.2);
    EXPECT_FALSE(left.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Doors, ComingBack,
                         ::testing::Values(Face::InnerInside, Face::InnerOutside),
                         [](const auto& info) { return faceName(info.param); });

// ---- The nudge of the inner corridor face --------------------------------------------

TEST_F(Doors, TheInnerCorridorFaceNudgesTheEnteringObjectOneStepAtTwoSeconds) {
    buildInner();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    // Off centre by 0.5, so the way to the inside face is slanted and the direction check involves
    // x as well as z.
    const vh::Vec3 start(0.5f, 0, kOutsideZ);
    stepTo(w, start);
    ASSERT_TRUE(open(Face::InnerOutside));
    // Together with the 0.05 s of stepTo this is 1.95 s after the entry; the next 0.2 s take in
    // the 2 s mark.
    seconds(1.9);
    const vh::Vec3 before = w.transform().position();
    seconds(0.2);
    const vh::Vec3 after = w.transform().position();
    const vh::Vec3 toInside = vh::vmath::normalized(inside->transform().position() - before);
    // 2/60 is about 0.033 units, the way covered in one frame of 1/60 s at 2 units/s.
    EXPECT_NEAR(vh::vmath::distance(before, after), 2.0f / 60.0f, 1e-3f);
    EXPECT_GT(glm::dot(after - before, toInside), 0.0f);
    // Ends about 4.65 s after the entry, still before the door closes at 5 s.
    seconds(2.5);
    EXPECT_NEAR(vh::vmath::distance(after, w.transform().position()), 0.0f, 1e-5f)
        << "one step only";
}

// ---- The main door's report to the director ------------------------------------------

struct ReportCase {
    // Used as the suffix of the test name, so it must be unique and free of spaces.
    const char* name;
    Face face;
    int level;
    const char* parent;
    bool doorTrigger;
    const char* tag;
    bool warns;
};

class MainDoorReport : public Doors, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(MainDoorReport, OnlyTheDoorPInLevelTwoWarnsOfThePrincipal) {
    const ReportCase& c = GetParam();
    // Replaces the level 1 set by the fixture's constructor, before the door is built.
    Utiltiy::LevelState::CurrentLevel = c.level;
    buildOuter(c.parent);
    outerOut->DoorTrigger = outerIn->DoorTrigger = c.doorTrigger;
    // A marker text: if it is still there afterwards, no warning was written.
    insText->text = "before";
    frame();
    vh::GameObject& w = walker(c.tag);
    frame();
    stepInto(w, c.face);
    EXPECT_TRUE(open(c.face));
    EXPECT_EQ(insText->text, c.warns ? "Principal is coming for you. Run away and stay away from "
                                       "his catch radius!"
                                     : "before");
}

// The first four cases meet all three conditions and vary only face and tag. The last three each
// break one: another parent name, DoorTrigger off, another level.
INSTANTIATE_TEST_SUITE_P(
    Doors, MainDoorReport,
    ::testing::Values(
        ReportCase{"OutsidePlayer", Face::OuterOutside, 2, "DoorP", true, "Player", true},
        ReportCase{"OutsideEnemy", Face::OuterOutside, 2, "DoorP", true, "Enemy", true},
        ReportCase{"InsidePlayer", Face::OuterInside, 2, "DoorP", true, "Player", true},
        ReportCase{"InsideEnemy", Face::OuterInside, 2, "DoorP", true, "Enemy", true},
        ReportCase{"OtherParent", Face::OuterOutside, 2, "KitchenDoor", true, "Player", false},
        ReportCase{"NotReporting", Face::OuterInside, 2, "DoorP", false, "Player", false},
        ReportCase{"LevelThree", Face::OuterOutside, 3, "DoorP", true, "Player", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, WithoutADirectorAnOuterDoorOpensButStopsBeforeHidingItsOtherFace) {
    // Calls the shared builder directly, since buildOuter would add a director.
    buildDoor();
    inside->AddComponent<DoorOpenInside>();
    outside->AddComponent<DoorOpenOutside>();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepInside(w);
    EXPECT_TRUE(open(Face::OuterInside));
    // The animator's bool is set before the director is needed, while hiding the other face and
    // switching off the solid collider come later and are not reached.
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_TRUE(solid->enabled());
}

}  // namespace
}  // namespace story_testing
