// The lasers of the shipped level scene: walking into a fence that is on kills
// the player and loses the level; once the level's script has switched it off,
// the way is clear. The beams end on their rails, and nothing of the house is
// switched off by them.
#include "engine/render/LineRenderer.h"
#include "game/adversaries/lasersystem.h"
#include "game/player/StatusC.h"
#include "tests/game/world/WorldWalk.h"

namespace {

using namespace world_testing;

TEST_F(WorldWalk, TheStoreRoomLaserCatchesThePlayerWhoWalksIn) {
    ASSERT_NO_FATAL_FAILURE(startLevel(4));
    find("Vossa").SetActive(false);
    GameObject& fence = find("LevelManager/Level5/Laser5");
    ASSERT_TRUE(fence.activeInHierarchy());
    seconds(0.5);
    // Every beam goes up to the rail over it and spares it.
    int beams = 0;
    for (lasersystem* laser : engine.findObjectsOfType<lasersystem>()) {
        if (!laser->gameObject().transform().IsChildOf(fence.transform())) continue;
        ++beams;
        auto* line = laser->gameObject().GetComponent<vh::LineRenderer>();
        ASSERT_TRUE(line->enabled());
        EXPECT_NEAR(line->positions.at(1).y, 2.7f, 0.02f) << laser->gameObject().name;
    }
    EXPECT_GT(beams, 20);
    EXPECT_TRUE(find("LevelManager/Level5/Laser5/Rail0").activeSelf());

    // Straight in, as if the laser were not there.
    walkTo(find("LevelManager/Level5/Torch/Stand").transform().position(), 0.4f, 20);
    EXPECT_TRUE(player->GetComponent<StatusC>()->dead) << "caught by the beam";
    EXPECT_TRUE(player->activeSelf()) << "caught, not switched off";
    seconds(3);
    auto* outcome = engine.findObjectsOfType<Utiltiy::GameManagerMaster>().front();
    EXPECT_TRUE(outcome->failed->activeSelf() || outcome->failSkip->activeSelf());
    EXPECT_FALSE(loggedStop());
    for (const char* kept :
         {"House/Floor", "House/Rooms/StoreRoom/DoubleCheck", "House/Rooms/StoreRoom/Bucket",
          "LevelManager/Level5/Laser5/Rail0", "House/Doors/StoreRoomDoor/Leaf/Panel"})
        EXPECT_TRUE(find(kept).activeSelf()) << kept;
}

}  // namespace
