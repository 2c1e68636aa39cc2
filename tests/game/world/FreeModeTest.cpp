// The free mode's content in the shipped level scene, played on foot: the side
// note sends the player to bed, the home pop-up puts him to sleep and calls the
// companions, the baby wolf comes and eats at its bowl, the meat pieces come one
// after another on the lawn, the route markers lead to the dog park, the dog
// runs its track leaving prints and answers its buttons, snow falls, the pointer
// shows the demon, and the garden gate goes home. Career play shows none of it.
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/adversaries/MyWayPointManager.h"
#include "game/kit/CompanionAIC.h"
#include "tests/game/world/WorldWalk.h"

namespace {

using namespace world_testing;

void countNamed(const vh::Transform& t, const std::string& name, int& n) {
    if (t.gameObject().name == name && t.gameObject().activeInHierarchy()) ++n;
    for (vh::Transform* child : t.children()) countNamed(*child, name, n);
}
int countNamed(vh::Engine& engine, const std::string& name) {
    int n = 0;
    for (GameObject* root : engine.roots()) countNamed(root->transform(), name, n);
    return n;
}

TEST_F(WorldWalk, CareerPlayLeavesTheFreeModeOff) {
    ASSERT_NO_FATAL_FAILURE(startLevel(0));
    EXPECT_FALSE(find("FreeMode").activeSelf());
    EXPECT_FALSE(find("FreeModeHud").activeSelf());
    EXPECT_FALSE(find("Player/Pointer").activeSelf());
}

TEST_F(WorldWalk, FreeModeFromBedToTheLawn) {
    ASSERT_NO_FATAL_FAILURE(startLevel(0, true));
    find("Vossa").SetActive(false);
    ASSERT_TRUE(find("FreeMode").activeSelf());
    EXPECT_EQ(find("FreeModeHud/SideNote/Text").GetComponent<vh::Text>()->text,
              "Go Sleep to get Baby Wolf");
    EXPECT_TRUE(find("Player/Pointer/Arrow").activeSelf())
        << "the demon is an enemy in reach of the pointer";

    // The bed: home.
    ASSERT_TRUE(walkTo("FreeMode/HomeSpot", 0.6f));
    seconds(0.2);
    ASSERT_TRUE(find("FreeModeHud/HomePopUp").activeSelf());
    press("FreeModeHud/HomePopUp/SleepButton");
    seconds(0.5);
    EXPECT_TRUE(find("Lighting/Night").activeSelf());
    EXPECT_TRUE(find("NightCamera").activeSelf());
    GameObject& wolf = find("FreeMode/Companions/BabyWolf");
    EXPECT_TRUE(wolf.activeSelf()) << "sleeping brings the baby wolf";
    seconds(3);
    EXPECT_TRUE(find("Lighting/Day").activeSelf());
    EXPECT_TRUE(find("CameraRig").activeSelf());
    press("FreeModeHud/HomePopUp/CallButton");
    EXPECT_EQ(find("FreeModeHud/HomePopUp/CallButton/Label").GetComponent<vh::Text>()->text,
              "Leave");
    EXPECT_TRUE(wolf.GetComponent<CompanionAIC>()->allowFollowing);
    EXPECT_TRUE(find("FreeMode/Companions/Mate").GetComponent<CompanionAIC>()->allowFollowing);
    EXPECT_EQ(countNamed(engine, "Meat"), 2)
        << "the first piece is out, beside the hidden original";

    // A wolf pup called twice: the second sends the first away.
    press("FreeModeHud/HomePopUp/PupButton");
    seconds(1);
    ASSERT_EQ(countNamed(engine, "SummonedPet"), 1);
    vh::Ref<GameObject> first(lookUp("SummonedPet"));
    EXPECT_EQ(first->GetComponent<CompanionAIC>()->master.get(), player.get());
    press("FreeModeHud/HomePopUp/PupButton");
    seconds(1);
    EXPECT_EQ(countNamed(engine, "SummonedPet"), 1);
    EXPECT_FALSE(first) << "the first pup is gone";

    // The wolf follows to the kitchen and eats at its bowl.
    ASSERT_TRUE(walkTo(Vec3(5, 0, 8.5f), 0.5f));
    for (int i = 0;
         i < 300 && wolf.GetComponent<vh::Animator>()->GetCurrentAnimatorStateInfo().name != "Eat";
         ++i)
        seconds(1.0 / 60);
    EXPECT_EQ(wolf.GetComponent<vh::Animator>()->GetCurrentAnimatorStateInfo().name, "Eat");

    // Out on the lawn: the welcome ring goes as the player arrives.
    ASSERT_TRUE(walkTo(Vec3(5, 0, 1.5f), 0.4f));
    push(Vec3(0, 0, -1), 2.5);  // through the lawn door, and a step on
    seconds(3.5);
    ASSERT_TRUE(find("House/LawnArea").activeSelf());
    EXPECT_FALSE(find("FreeMode/Route/Welcome").activeSelf());

    // The meat pieces, one after another.
    for (int i = 0; i < 4; ++i) {
        const Vec3 place =
            find("FreeMode/Quests/MeatPlaces/Place" + std::to_string(i)).transform().position();
        ASSERT_TRUE(walkTo(place, 0.4f)) << "piece " << i;
        seconds(0.2);
    }
    EXPECT_EQ(countNamed(engine, "Meat"), 1) << "only the hidden original is left";

    // The route markers to the dog park.
    EXPECT_FALSE(find("FreeMode/Route/Destination").activeSelf());
    for (const Vec3& p : {Vec3(6, 0, -11.5f), Vec3(12, 0, -15), Vec3(19, 0, -18)}) {
        ASSERT_TRUE(walkTo(p, 0.4f));
        seconds(0.2);
    }
    EXPECT_EQ(lookUp("FreeMode/Route/Point0"), nullptr) << "a touched marker goes";
    ASSERT_TRUE(find("FreeMode/Route/Destination").activeSelf());
    ASSERT_TRUE(walkTo("FreeMode/Route/Destination", 0.4f));
    seconds(0.2);
    EXPECT_FALSE(find("FreeMode/Route/Destination").activeSelf());

    // The dog: its coat follows the chosen character, it leaves prints, it sits and runs.
    EXPECT_TRUE(find("FreeMode/Animals/Dog/Coat0").activeSelf());
    EXPECT_FALSE(find("FreeMode/Animals/Dog/Coat1").activeSelf());
    EXPECT_GT(countNamed(engine, "Footprint"), 3);
    ASSERT_TRUE(walkTo("FreeMode/Animals/DogPark", 0.8f));
    seconds(0.2);
    ASSERT_TRUE(find("FreeModeHud/DogControls").activeSelf());
    press("FreeModeHud/DogControls/Sit");
    GameObject& dog = find("FreeMode/Animals/Dog");
    const Vec3 sat = dog.transform().position();
    seconds(1);
    EXPECT_LT(glm::length(dog.transform().position() - sat), 0.01f);
    press("FreeModeHud/DogControls/Run");
    seconds(1);
    EXPECT_GT(glm::length(dog.transform().position() - sat), 1.0f);
    ASSERT_TRUE(walkTo(Vec3(23.5f, 0, -4.4f), 0.4f));  // on to the demon's pen
    seconds(0.7);
    EXPECT_FALSE(find("FreeModeHud/DogControls").activeSelf());
    EXPECT_TRUE(find("FreeModeHud/DemonButtons").activeSelf());
    EXPECT_TRUE(find("FreeMode/Animals/Snow").activeSelf()) << "the snow has come by now";

    // Home through the garden gate.
    walkTo("FreeMode/GardenGate", 0.5f, 60);  // ends as the scene goes
    seconds(0.5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(loggedStop());
}

}  // namespace
