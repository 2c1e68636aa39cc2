// Out of the main door: level 6's burning car that comes after the player and
// blows up where it has got to, the police cars patrolling with their lights,
// the garage's first view, its button door and its contents switched off behind
// the player, and the roadside pick-up that wants a car.
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/game/world/WorldWalk.h"

namespace {

using namespace world_testing;

float flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

TEST_F(WorldWalk, TheBurningCarComesAfterThePlayerAndBlowsUpWhereItGotTo) {
    ASSERT_NO_FATAL_FAILURE(startLevel(5));
    find("Vossa").SetActive(false);
    const std::string L6 = "LevelManager/Level6/";
    GameObject& police = find(L6 + "PoliceCar");
    const Vec3 policeStart = police.transform().position();
    ASSERT_TRUE(walkTo(L6 + "Stage1/Bowl/Stand"));
    press("Controls/PickUpButton");
    seconds(1);
    ASSERT_TRUE(walkTo(L6 + "Stage0/CarPush/Stand", 0.6f));
    EXPECT_GT(flat(police.transform().position(), policeStart), 10)
        << "the police car patrols the street";
    EXPECT_NE(find(L6 + "PoliceCar/Red").activeSelf(), find(L6 + "PoliceCar/Blue").activeSelf());
    press("Controls/PushButton");
    GameObject& car = find(L6 + "Car");
    const Vec3 parked = car.transform().position();
    ASSERT_TRUE(walkTo(Vec3(44.5f, 0, 33), 0.6f));  // out of the garage, towards the gate
    seconds(0.2);
    const Vec3 moved = car.transform().position();
    EXPECT_GT(flat(moved, parked), 1.5f) << "the car has set off after the player";
    EXPECT_LT(flat(moved, at()), flat(parked, at()));
    EXPECT_LT(flat(find(L6 + "CarFire").transform().position(), moved), 0.3f)
        << "the fire goes with the car";
    seconds(3);
    ASSERT_TRUE(find(L6 + "Explosion").activeSelf());
    EXPECT_FALSE(car.activeSelf()) << "the blast took the car away";
    EXPECT_LT(flat(find(L6 + "Explosion/Smoke").transform().position(), car.transform().position()),
              0.3f);
    EXPECT_LT(flat(find(L6 + "Explosion/Blast").transform().position(), car.transform().position()),
              0.3f);
    ASSERT_TRUE(walkTo(L6 + "Explosion/StreetGate", 1.2f));
    seconds(8);
    auto* outcome = engine.findObjectsOfType<Utiltiy::GameManagerMaster>().front();
    EXPECT_TRUE(outcome->success->activeSelf());
    EXPECT_FALSE(loggedStop());
}

TEST_F(WorldWalk, TheGarageShowsItselfOnceOpensFromItsButtonAndGoesToSleepBehindThePlayer) {
    ASSERT_NO_FATAL_FAILURE(startLevel(0));
    find("Vossa").SetActive(false);
    GameObject& view = find("CameraRig/HighView");
    GameObject& items = find("Outdoors/Garage/GarageItems");
    ASSERT_TRUE(walkTo(Vec3(41.5f, 0, 20), 0.5f, 60)) << "out of the main door";
    EXPECT_FALSE(view.activeSelf());
    ASSERT_TRUE(walkTo(Vec3(48, 0, 25), 0.5f));
    EXPECT_TRUE(view.activeSelf()) << "the garage's own view";
    EXPECT_FALSE(find("PlayerCamera").activeSelf());
    EXPECT_FALSE(find("Outdoors/Garage/FirstVisit").activeSelf()) << "only the first time";
    EXPECT_TRUE(items.activeSelf());

    // The east door: its button shows at the door and opens it for good.
    GameObject& button = find("WorldHud/OpenDoorButton");
    EXPECT_FALSE(button.activeSelf());
    ASSERT_TRUE(walkTo(Vec3(53, 0, 25), 0.4f));
    EXPECT_TRUE(button.activeSelf());
    press("WorldHud/OpenDoorButton");
    seconds(1.5);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(find("Outdoors/Garage/GarageDoor/Switch/Glow").activeSelf());
    ASSERT_TRUE(walkTo(Vec3(57, 0, 25), 0.5f)) << "through the open door";
    EXPECT_TRUE(find("PlayerCamera").activeSelf()) << "the plain view is back outside";
    EXPECT_FALSE(view.activeSelf());
    seconds(6.5);
    EXPECT_FALSE(items.activeSelf()) << "the garage sleeps once the player has left";
    ASSERT_TRUE(walkTo(Vec3(50, 0, 25), 0.5f));
    EXPECT_TRUE(items.activeSelf());
    EXPECT_FALSE(view.activeSelf()) << "no second garage view";

    // On foot at the pick-up point: come back with a car.
    ASSERT_TRUE(walkTo("Outdoors/Street/PickUp/PickUpPoint", 0.5f, 60));
    seconds(0.1);
    EXPECT_TRUE(find("WorldHud/Message").activeSelf());
    EXPECT_EQ(find("WorldHud/Message/Text").GetComponent<vh::Text>()->text,
              "Come with a bike or Car");
    press("WorldHud/Message/OK");
    EXPECT_FALSE(find("WorldHud/Message").activeSelf());
    EXPECT_TRUE(find("Outdoors/Street/PickUp/Passenger").activeSelf()) << "still waiting for a car";
    EXPECT_FALSE(loggedStop());
}

}  // namespace
