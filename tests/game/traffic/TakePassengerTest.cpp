/*
 * Checks how a pick-up point answers whoever enters it. The player's vehicle takes the passenger
 * on, which shows the drop-off, switches the point off and starts a fade from black; the player on
 * foot only gets a message. SetUp() builds the point and the objects it switches, and arrive()
 * brings a visitor in from outside. The tests then read which objects are active and how far the
 * fade has gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/traffic/TakePassenger.h"
#include "tests/game/traffic/TrafficScene.h"

using namespace traffic_testing;

namespace {

// A pick-up point at x = 10 with its passenger, marker, drop-off point, message
// panel and fade panel, all as the scene leaves them.
struct PickUpPoint : ::testing::Test {
    vh::Engine engine;
    // Plain pointers to objects the engine made. They stay usable after a pick-up because the
    // point is switched off, not destroyed.
    vh::GameObject* point = nullptr;
    TakePassenger* pickUp = nullptr;
    vh::GameObject* waiting = nullptr;
    vh::GameObject* onBoard = nullptr;
    vh::GameObject* marker = nullptr;
    vh::GameObject* dropOff = nullptr;
    vh::GameObject* canvas = nullptr;
    vh::Text* message = nullptr;
    vh::GameObject* blackPanel = nullptr;
    vh::Image* black = nullptr;

    void SetUp() override {
        waiting = &engine.createObject("HelpingMale");
        onBoard = &engine.createObject("MaleInCar");
        // The passenger in the car, the drop-off, the message panel and the fade panel all start
        // hidden, so finding one active later means the pick-up code switched it on.
        onBoard->SetActive(false);
        marker = &engine.createObject("Particles");
        dropOff = &engine.createObject("EndPosition");
        dropOff->SetActive(false);
        canvas = &engine.createObject("StartCanvas");
        message = &engine.createObject("StartText", &canvas->transform()).AddComponent<vh::Text>();
        canvas->SetActive(false);
        blackPanel = &engine.createObject("BlackPanel");
        black = &engine.createObject("Black", &blackPanel->transform()).AddComponent<vh::Image>();
        // The fade starts from opaque black, alpha 1, and the tests measure it on its way down to
        // 0.
        black->color = vh::Color{0, 0, 0, 1};
        blackPanel->SetActive(false);

        point = &box(engine, "PickUpPoint", vh::Vec3(10, 1, 0), vh::Vec3(4, 2, 4), true);
        pickUp = &point->AddComponent<TakePassenger>();
        pickUp->helpingMale = waiting;
        pickUp->male = onBoard;
        pickUp->particles = marker;
        pickUp->endPosition = dropOff;
        pickUp->startCanvas = canvas;
        pickUp->startText = message;
        pickUp->BlackPanel = blackPanel;
        pickUp->blackScreen = black;
    }
    // The first frame runs with the visitor still outside, so the move is seen as an entry; the
    // second lets the point answer it. Visitors therefore have to start away from the point, as
    // the tests do at x = -10.
    void arrive(vh::GameObject& visitor) {
        engine.runFrames(1, kStep);
        place(visitor, vh::Vec3(10, 0, 0));
        engine.runFrames(1, kStep);
    }
    // The point switches its own object off at the end of a pick-up, so an inactive point is the
    // sign that it went through.
    bool pickedUp() const { return !point->activeSelf(); }
};

TEST_F(PickUpPoint, ThePlayersVehicleTakesThePassengerOnAndShowsTheDropOff) {
    vh::GameObject& car = mover(engine, "Car", vh::Vec3(-10, 0, 0), "PlayerCar");
    arrive(car);
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_TRUE(onBoard->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(point->GetComponent<vh::BoxCollider>()->enabled());
    EXPECT_TRUE(dropOff->activeSelf());
    EXPECT_TRUE(pickedUp());
    EXPECT_TRUE(blackPanel->activeSelf());
    EXPECT_FALSE(canvas->activeSelf());

    // The fade runs on after the point is gone: halfway after a second.
    engine.runSeconds(1, kStep);
    // Alpha falls evenly from 1 to 0 over two seconds, which gives about 0.5 after one. At 2.05
    // seconds in total the panel must be off again. The tolerance of 0.03 leaves room for a step
    // or two.
    EXPECT_NEAR(black->color.a, 0.5f, 0.03f);
    EXPECT_TRUE(blackPanel->activeSelf());
    engine.runSeconds(1.05, kStep);
    EXPECT_FALSE(blackPanel->activeSelf());
    EXPECT_LT(black->color.a, 0.03f);

    // The point is gone: driving in again takes no one.
    onBoard->SetActive(false);
    // Takes the car out for two frames first, so that driving back in would count as a new entry.
    // The passenger in the car was hidden just before, so a second pick-up would show.
    place(car, vh::Vec3(-10, 0, 0));
    engine.runFrames(2, kStep);
    arrive(car);
    EXPECT_FALSE(onBoard->activeSelf());
}

// The fade runs on game time. Half a second in, alpha is about 0.75; three seconds at scale zero
// must leave it exactly there, hence the comparison without tolerance, and two more at normal
// speed finish it.
TEST_F(PickUpPoint, TheFadeStandsStillWhileGameTimeIsStopped) {
    arrive(mover(engine, "Car", vh::Vec3(-10, 0, 0), "PlayerCar"));
    engine.runSeconds(0.5, kStep);
    const float alpha = black->color.a;
    vh::Time::setTimeScale(0);
    engine.runSeconds(3, kStep);
    EXPECT_EQ(black->color.a, alpha);
    EXPECT_TRUE(blackPanel->activeSelf());
    vh::Time::setTimeScale(1);
    engine.runSeconds(2, kStep);
    EXPECT_FALSE(blackPanel->activeSelf());
}

// The passenger shown in the car is optional: with that reference null, the remaining steps must
// still run, up to showing the drop-off and switching the point off.
TEST_F(PickUpPoint, WithoutAPassengerInsideThePickUpStillCompletes) {
    pickUp->male = nullptr;
    arrive(mover(engine, "Car", vh::Vec3(-10, 0, 0), "PlayerCar"));
    EXPECT_TRUE(pickedUp());
    EXPECT_TRUE(dropOff->activeSelf());
    EXPECT_FALSE(onBoard->activeSelf());
}

struct VisitorCase {
    const char* tag;
    int layer;
    bool picksUp;
    bool tellsToComeWithAVehicle;
};

class PickUpVisitors : public PickUpPoint, public ::testing::WithParamInterface<VisitorCase> {};

// The PlayerCar tag picks up on layer 0 and on layer 10 alike. Without that tag, layer 10 brings
// the message even for "Untagged", while the tag "Player" on layer 0 brings nothing, so it is the
// layer that marks the player on foot. A visitor who is turned away leaves the passenger waiting.
TEST_P(PickUpVisitors, AnswersOnlyThePlayersVehicleAndThePlayerOnFoot) {
    const VisitorCase c = GetParam();
    arrive(mover(engine, "Visitor", vh::Vec3(-10, 0, 0), c.tag, c.layer));
    EXPECT_EQ(pickedUp(), c.picksUp);
    EXPECT_EQ(waiting->activeSelf(), !c.picksUp);
    EXPECT_EQ(canvas->activeSelf(), c.tellsToComeWithAVehicle);
    EXPECT_EQ(message->text, c.tellsToComeWithAVehicle ? "Come with a bike or Car" : "");
}

INSTANTIATE_TEST_SUITE_P(ByTagAndLayer, PickUpVisitors,
                         ::testing::Values(VisitorCase{"PlayerCar", 0, true, false},
                                           VisitorCase{"PlayerCar", 10, true,
                                                       false},  // the tag comes first
                                           VisitorCase{"Player", 10, false, true},
                                           VisitorCase{"Untagged", 10, false, true},
                                           VisitorCase{"Player", 0, false, false},
                                           VisitorCase{"Enemy", 9, false, false}));

// A visit on foot must not use the point up: the passenger can still be fetched by car. The
// pick-up does not close the message panel, so it is still open at the end.
TEST_F(PickUpPoint, ThePlayerOnFootLeavesThePointWaiting) {
    vh::GameObject& walker = mover(engine, "Player", vh::Vec3(-10, 0, 0), "Player", 10);
    arrive(walker);
    ASSERT_TRUE(canvas->activeSelf());
    // Coming back by car afterwards still works.
    place(walker, vh::Vec3(-10, 0, 0));
    arrive(mover(engine, "Car", vh::Vec3(-10, 0, 0), "PlayerCar"));
    EXPECT_TRUE(pickedUp());
    EXPECT_TRUE(canvas->activeSelf()) << "the message panel is the panel's own business";
}

}  // namespace
