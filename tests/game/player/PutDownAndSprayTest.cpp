// Putting the carried item down at a marked place, and spraying a fire with the
// extinguisher: where things end up and when the director hears of it.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "tests/game/player/PlayerSceneFixture.h"

using namespace player_testing;
using vh::Vec3;

namespace {

// Positions are compared by distance, since a value that went through transforms need not come
// back bit for bit.
constexpr float kPlaceTolerance = 1e-4f;
const Vec3 kMarker{3, 0, 4};  // the stand marker (world); its volume stands at (10, 0, 10)

bool near(const Vec3& a, const Vec3& b) { return vh::vmath::distance(a, b) < kPlaceTolerance; }
// Compares the whole rotation with identity. Items start with a yaw of 70, so this passes only
// after the put-down has turned them upright.
bool unrotated(const vh::GameObject& g) {
    return vh::vmath::angle(g.transform().rotation(), vh::vmath::identity()) < 0.01f;
}

// Gives each test a player who holds an item and stands in a put-down volume, so that the next
// PickUpItem press puts the item down.
struct PutDownScene : PlayerScene {
    pickItem* place = nullptr;

    // Picks up `name` (its scene item starts at (7, 7, 7), turned), then walks into the place.
    vh::GameObject& carry(const std::string& name) {
        vh::GameObject& item = sceneItem(name);
        item.transform().setPosition({7, 7, 7});
        item.transform().setRotation(vh::vmath::euler(0, 70, 0));
        pickUp(item);
        // Drops whatever was reported up to this point, by the pick-up or by an earlier set-up, so
        // that tests see only the reports of the put-down.
        director->calls.clear();
        // Each call makes a new volume and points place at it, which lets one test carry several
        // items in turn.
        place = &volume("Place", kMarker);
        place->placeItem = true;
        place->m_Animation = 2;
        // Entered last, once the volume has its settings, and after the pick-up, so that this
        // volume is the current one at the press.
        enter(*place);
        return item;
    }

    // Runs the director's level-5 set-up, which makes its group the current one; the
    // group's child 1 holds the bowl marker as its child 0.
    vh::GameObject* bowlMarker = nullptr;
    // Call this before carry: carry clears the recorded calls, so nothing reported by the set-up
    // can reach the expectations.
    void setUpLevelFive() {
        Utiltiy::LevelState::CurrentLevel = 5;
        director->m_HealthBar = &engine.createObject("HealthBar");
        director->m_groundPlayer = &engine.createObject("Stand-in body");
        director->m_l5PlayerPosition = &engine.createObject("L5Start");
        director->m_StartText = &engine.createObject("StartText").AddComponent<vh::Text>();
        director->m_FightBtn = {&engine.createObject("FightButton")};
        vh::GameObject& group = engine.createObject("L5Specifics");
        // This empty child only takes index 0, so that Stage1 becomes child 1, where the bowl
        // marker is looked up.
        engine.createObject("Stage0", &group.transform());
        vh::GameObject& stage1 = engine.createObject("Stage1", &group.transform());
        bowlMarker = &engine.createObject("BowlMarker", &stage1.transform());
        // Differs from both kMarker and the item's start at (7, 7, 7), so a bowl found here can
        // only have come from this marker.
        bowlMarker->transform().setPosition({-5, 1, 2});
        director->m_l5Specifics = &group;
        director->LevelFive();
        // A fatal assertion returns from this helper only; the calling test goes on, already
        // marked as failed.
        ASSERT_EQ(director->getLevelSpecifics(), &group);
    }
};

// One kind of item, named as its scene object is, and where it must end up.
struct PutDownCase {
    const char* item;
    // Not read when movesAndShows is false, so such a case may leave it empty.
    Vec3 expected;       // where the item lands
    bool movesAndShows;  // false: the put-down does nothing to this item
};

class PutDownPositions : public PutDownScene, public ::testing::WithParamInterface<PutDownCase> {};

TEST_P(PutDownPositions, ItemLandsWhereItsKindGoes) {
    const PutDownCase& c = GetParam();
    vh::GameObject& item = carry(c.item);
    // The same method also serves the spraying tests. The flags of the entered volume decide what
    // the press does, here placeItem.
    press(*movement, "PickUpItem");
    EXPECT_FALSE(pickUpButton->activeSelf());
    EXPECT_FALSE(body->GetBool("carry"));
    engine.runFrames(1);
    EXPECT_EQ(body->GetCurrentAnimatorStateInfo().name, "Pick");
    if (c.movesAndShows) {
        EXPECT_TRUE(item.activeSelf());
        EXPECT_TRUE(near(item.transform().position(), c.expected)) << item.transform().position().x;
        EXPECT_TRUE(unrotated(item));
        // All five hand copies must be hidden, whichever item was carried.
        for (vh::GameObject* copy : {pan, bowl, knife, cloth, cheese})
            EXPECT_FALSE(copy->activeSelf());
    } else {
        // The pick-up hid the scene item, and for a name the put-down does not handle it stays
        // hidden.
        EXPECT_FALSE(item.activeSelf());
    }
    EXPECT_TRUE(director->calls.empty());  // outside level 5 a put-down reports nothing
}

// The landing place depends on the name. The pan and the dirty cloth go to the stand marker, while
// the knife and the cheese go to the marker plus 50 on each axis, (3, 0, 4) becoming (53, 50, 54).
// The book stands for names without a rule.
INSTANTIATE_TEST_SUITE_P(
    PlayerMovement, PutDownPositions,
    ::testing::Values(PutDownCase{"Pan", kMarker, true},
                      PutDownCase{"Bowl", {7, 7, 7}, true},  // turned upright where it is
                      PutDownCase{"knife", kMarker + Vec3(50, 50, 50), true},
                      PutDownCase{"cheese", kMarker + Vec3(50, 50, 50), true},
                      PutDownCase{"dirtycloth", kMarker, true}, PutDownCase{"Book", {}, false}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(PutDownScene, EveryLaterPressPutsDownAgain) {
    vh::GameObject& item = carry("Pan");
    press(*movement, "PickUpItem");
    // Undoes the first put-down by moving the item away and showing the hand copy again, so that
    // the second press has visible work to do.
    item.transform().setPosition({0, 9, 0});
    pan->SetActive(true);
    press(*movement, "PickUpItem");
    EXPECT_TRUE(near(item.transform().position(), kMarker));
    EXPECT_FALSE(pan->activeSelf());
    EXPECT_FALSE(movement->pickingUp);
}

// In level 5 the bowl ignores the entered volume's marker and goes to child 0 of child 1 of the
// director's current group.
TEST_F(PutDownScene, LevelFiveBowlGoesToItsMarkerAndWins) {
    setUpLevelFive();
    vh::GameObject& item = carry("Bowl");
    press(*movement, "PickUpItem");
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(bowl->activeSelf());
    EXPECT_TRUE(near(item.transform().position(), {-5, 1, 2}));
    EXPECT_TRUE(unrotated(item));
    EXPECT_EQ(director->calls, Calls{"TriggerSuccess"});
}

// The win depends on the level and not on the item: even the book, which the put-down does not
// move, reports success. Only the bowl goes to the bowl marker.
TEST_F(PutDownScene, LevelFiveAnyItemPutDownWins) {
    setUpLevelFive();
    for (const char* name : {"Pan", "Book"}) {
        SCOPED_TRACE(name);
        // carry empties the recorded calls, so each round expects a single report of its own.
        vh::GameObject& item = carry(name);
        press(*movement, "PickUpItem");
        EXPECT_EQ(director->calls, Calls{"TriggerSuccess"});
        EXPECT_FALSE(near(item.transform().position(), {-5, 1, 2}));
    }
}

TEST_F(PutDownScene, LevelFiveBowlWithoutTheLevelGroupStopsBeforeReporting) {
    Utiltiy::LevelState::CurrentLevel = 5;  // the set-up never ran: no current group
    vh::GameObject& item = carry("Bowl");
    press(*movement, "PickUpItem");
    // The bowl is shown before the group is looked up, so that step stays done when the missing
    // group stops the method. The report comes after the lookup and is never sent.
    EXPECT_TRUE(item.activeSelf());
    EXPECT_TRUE(director->calls.empty());
    EXPECT_EQ(log.count("MissingReference: Player/PlayerMovement.PickUpItem stopped: "
                        "CLevelSpecifics of levelManager is not set"),
              1);
}

// --- Fire ---

struct FireScene : PlayerScene {
    pickItem* fire = nullptr;
    FireScene() {
        fireEx->SetActive(true);  // carried
        fire = &volume("Fire", kMarker);
        // This flag makes a press inside the volume spray instead of pick up.
        fire->throwParticles = true;
        // Code 1 sets the craft flag on the body; the last test shows that code 2 does not.
        fire->m_Animation = 1;
        enter(*fire);
    }
};

// A level, and whether three seconds of spraying end the fire there.
struct SprayCase {
    int level;
    bool putsOut;
};

class Spraying : public FireScene, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(Spraying, PutsTheFireOutAfterThreeSecondsOnlyInLevelsFiveAndTen) {
    Utiltiy::LevelState::CurrentLevel = GetParam().level;
    press(*movement, "PickUpItem");
    EXPECT_TRUE(body->GetBool("craft"));
    EXPECT_TRUE(sprayEffect->activeSelf());
    // The spray must point at the stand marker and not at the volume itself, which stands
    // elsewhere.
    const Vec3 aim = vh::vmath::normalized(kMarker - sprayEffect->transform().position());
    // For unit vectors a dot product above 0.999 means less than about 2.6 degrees apart.
    EXPECT_GT(glm::dot(sprayEffect->transform().forward(), aim), 0.999f);
    EXPECT_FALSE(movement->pickingUp);  // a fire volume is not picked up

    // 2.9 seconds is just short of the limit and 2.9 + 0.2 = 3.1 is just past it, so the two
    // checks bracket the three seconds.
    engine.runSeconds(2.9);
    EXPECT_TRUE(sprayEffect->activeSelf());
    EXPECT_TRUE(director->calls.empty());

    engine.runSeconds(0.2);
    // In the other levels the spray and the craft pose simply go on and nothing is reported.
    EXPECT_EQ(sprayEffect->activeSelf(), !GetParam().putsOut);
    EXPECT_EQ(body->GetBool("craft"), !GetParam().putsOut);
    EXPECT_EQ(director->calls, GetParam().putsOut ? Calls{"TriggerSuccess"} : Calls{});
    // A second stretch of three seconds shows that the fire is not put out and reported again.
    engine.runSeconds(3);
    EXPECT_EQ(director->calls.size(), GetParam().putsOut ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(PlayerMovement, Spraying,
                         ::testing::Values(SprayCase{5, true}, SprayCase{10, true},
                                           SprayCase{3, false}, SprayCase{6, false}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(FireScene, SprayingWithoutTheCraftCodeLeavesTheAnimationAlone) {
    Utiltiy::LevelState::CurrentLevel = 10;
    fire->m_Animation = 2;
    // Entered again after the change, so the press works with the new code and not with the one
    // from the constructor's entry.
    enter(*fire);
    press(*movement, "PickUpItem");
    EXPECT_FALSE(body->GetBool("craft"));
    EXPECT_TRUE(sprayEffect->activeSelf());
    engine.runSeconds(3.1);
    // The fire still goes out on time, so the success does not depend on the body's animation.
    EXPECT_EQ(director->calls, Calls{"TriggerSuccess"});
}

}  // namespace
