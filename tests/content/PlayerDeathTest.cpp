// After the player's body goes with a death, the cameras and the guardian that
// followed it hold still without a word: the failure window comes, and the log
// stays free of stopped operations.
#include "engine/core/Reflection.h"
#include "tests/content/LevelContent.h"

namespace content_testing {
namespace {

TEST_F(LevelContent, APlayerKilledInAFightLeavesTheFollowersQuiet) {
    ASSERT_NO_FATAL_FAILURE(openLevelScene(4));
    ASSERT_NO_FATAL_FAILURE(press("Windows/StartPanel/OK"));
    seconds(0.5);
    vh::GameObject* player = engine.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    vh::Component* status = player->componentByClass("StatusC");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(vh::ComponentRegistry::call(*status, "Death", {}));
    seconds(3);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr) << "the body is gone";
    EXPECT_TRUE(find("Windows/Failed").activeSelf());
    EXPECT_EQ(stoppedLines(), 0);
}

}  // namespace
}  // namespace content_testing
