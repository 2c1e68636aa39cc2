// Picking an item up: the swap for the hand-held copy waits for the pick
// animation, and the report to the director depends on the level.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "tests/game/player/PlayerSceneFixture.h"

using namespace player_testing;

namespace {

// Entering the volume fills in the player's fields, the press starts the animation and sets
// pickingUp, and the physics steps then compare the body's progress with normalizeTime. The hand
// copy, the hidden item and the report all wait for that comparison.
TEST_F(PlayerScene, PickUpCompletesWhenThePickAnimationReachesFourTenths) {
    vh::GameObject& item = sceneItem("Book");
    pickItem& v = volume("BookVolume");
    v.pickupItem = true;
    v.item = &item;
    v.m_Animation = 2;
    enter(v);
    press(*movement, "PickUpItem");
    EXPECT_FALSE(pickUpButton->activeSelf());
    EXPECT_TRUE(movement->pickingUp);
    EXPECT_FLOAT_EQ(movement->normalizeTime, 0.4f);

    // Checked on both sides of the mark: after 0.3 s the progress is below 0.4 and nothing has
    // been swapped; after 0.5 s in all it is past the mark and everything has changed.
    engine.runSeconds(0.3);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Pick");
    EXPECT_LT(body->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    EXPECT_TRUE(movement->pickingUp);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(book->activeSelf());
    EXPECT_TRUE(director->calls.empty());

    engine.runSeconds(0.2);
    EXPECT_FALSE(movement->pickingUp);
    EXPECT_TRUE(book->activeSelf());
    EXPECT_FALSE(item.activeSelf());
    EXPECT_FALSE(item.transform().GetChild(0)->gameObject().activeSelf());  // its marker goes too
    // The order of the two calls counts, as the lists are compared entry by entry.
    EXPECT_EQ(director->calls, (Calls{"DoorTriggered", "Triggered"}));

    engine.runSeconds(1);
    EXPECT_EQ(director->calls.size(), 2u);  // reported once
}

TEST_F(PlayerScene, KnockCodeFiresTheKnockAnimation) {
    vh::GameObject& item = sceneItem("Report");
    // Code 1 leads to the Knock state, where code 2 leads to Pick; the hand copy appears in the
    // same way for both.
    pickUp(item, 1);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Knock");
    EXPECT_TRUE(book->activeSelf());
}

// The progress read is whatever state the body is in, so an idle already past
// four tenths hands the item over in the first physics step after the press.
struct ShortIdleScene : PlayerScene {
    // The idle lasts 0.5 s here, so 0.3 s of it already gives a progress of about 0.6, beyond the
    // mark of 0.4.
    ShortIdleScene() : PlayerScene(0.5f) {}
};

TEST_F(ShortIdleScene, AnIdlePastTheMarkCompletesAtTheFirstPhysicsStep) {
    vh::GameObject& item = sceneItem("Pan");
    pickItem& v = volume("PanVolume");
    v.pickupItem = true;
    v.item = &item;
    v.m_Animation = 0;  // no animation: the idle goes on
    engine.runSeconds(0.3);
    ASSERT_GT(body->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    enter(v);
    press(*movement, "PickUpItem");
    // A single step is enough, as no new state has started that would set the progress back to the
    // beginning.
    engine.frame(0.02f);
    EXPECT_TRUE(pan->activeSelf());
    EXPECT_EQ(director->calls, (Calls{"DoorTriggered", "Triggered"}));
}

// The calls the director should receive at a level, in order; an empty list means that the level
// reports nothing.
struct LevelReportCase {
    int level;
    Calls expected;
};

class PickUpReports : public PlayerScene, public ::testing::WithParamInterface<LevelReportCase> {};

TEST_P(PickUpReports, ByLevel) {
    // The level is static state, so it has to be set before the pick-up that reads it.
    Utiltiy::LevelState::CurrentLevel = GetParam().level;
    vh::GameObject& item = sceneItem("knife");
    pickUp(item);
    EXPECT_TRUE(knife->activeSelf());
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(director->calls, GetParam().expected);
    // Level 6 leaves the item's marker alone; so does an unknown level.
    const bool markerOff = GetParam().expected.size() == 2;
    EXPECT_EQ(item.transform().GetChild(0)->gameObject().activeSelf(), !markerOff);
}

const Calls kDoorThenTriggered{"DoorTriggered", "Triggered"};

INSTANTIATE_TEST_SUITE_P(PlayerMovement, PickUpReports,
                         ::testing::Values(LevelReportCase{1, kDoorThenTriggered},
                                           LevelReportCase{2, kDoorThenTriggered},
                                           LevelReportCase{5, kDoorThenTriggered},
                                           LevelReportCase{6, {"TriggeredTwo"}},
                                           LevelReportCase{7, kDoorThenTriggered},
                                           LevelReportCase{10, kDoorThenTriggered},
                                           LevelReportCase{0, {}}, LevelReportCase{11, {}}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Report and Book share one hand copy; the other names have their own.
TEST_F(PlayerScene, EachItemNameSwapsForItsHandCopy) {
    const std::vector<std::pair<const char*, vh::GameObject*>> table = {
        {"Report", book}, {"Book", book},     {"Pan", pan},          {"Bowl", bowl},
        {"knife", knife}, {"fireex", fireEx}, {"dirtycloth", cloth}, {"cheese", cheese}};
    for (const auto& [name, copy] : table) {
        SCOPED_TRACE(name);
        // Copies shown by earlier rounds are hidden again, so the count of one below proves that
        // this item brought out its own copy and no other.
        for (vh::GameObject* c : {book, pan, bowl, knife, fireEx, cloth, cheese})
            c->SetActive(false);
        vh::GameObject& item = sceneItem(name);
        pickUp(item);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_FALSE(item.activeSelf());
        int shown = 0;
        for (vh::GameObject* c : {book, pan, bowl, knife, fireEx, cloth, cheese})
            shown += c->activeSelf();
        EXPECT_EQ(shown, 1);
    }
}

// An unknown name does not hold up the pick-up: no copy is shown and the item stays visible, yet
// the director gets the usual two calls. "book" fails to match "Book" because of its case.
TEST_F(PlayerScene, AnUnknownItemStaysInTheSceneButStillReports) {
    for (const char* name : {"Lamp", "book"}) {  // names compare exactly
        SCOPED_TRACE(name);
        // The same director serves both rounds and its list only grows, so it is emptied before
        // the next comparison.
        director->calls.clear();
        vh::GameObject& item = sceneItem(name);
        pickUp(item);
        EXPECT_TRUE(item.activeSelf());
        EXPECT_FALSE(book->activeSelf());
        EXPECT_EQ(director->calls, kDoorThenTriggered);
    }
}

TEST_F(PlayerScene, PressingBeforeAnyVolumeOnlyHidesTheButton) {
    // No volume has been entered, so the button is shown by hand to make its hiding visible.
    pickUpButton->SetActive(true);
    press(*movement, "PickUpItem");
    EXPECT_FALSE(pickUpButton->activeSelf());
    EXPECT_FALSE(movement->pickingUp);
    engine.runSeconds(1);
    EXPECT_TRUE(director->calls.empty());
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Idle");
}

// The failing step stops before it clears pickingUp and before it reports, so nothing is half done
// and the next physics step tries again. The log therefore holds more than one line.
TEST_F(PlayerScene, AMissingHandCopyStopsEachStepUntilTheItemCanBeHanded) {
    movement->m_Pan.reset();
    vh::GameObject& item = sceneItem("Pan");
    pickUp(item);
    EXPECT_TRUE(movement->pickingUp);  // tried again every physics step
    EXPECT_TRUE(director->calls.empty());
    EXPECT_GT(log.count("MissingReference: Player/PlayerMovement.FixedUpdate stopped: "
                        "the hand-held copy of Pan is not set"),
              1);
    // Once the copy is set, the next step completes the pick-up without another press, and the
    // director hears of it just once.
    movement->m_Pan = pan;
    engine.frame(0.02f);
    EXPECT_TRUE(pan->activeSelf());
    EXPECT_EQ(director->calls, kDoorThenTriggered);
}

}  // namespace
