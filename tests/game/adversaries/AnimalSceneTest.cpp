// The animal scenes' selector and their snow: which animal is in play, the shown
// model, the joysticks going off half a second after the end, and the snow cycle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/adversaries/WeatherSystem.h"
#include "game/adversaries/dogsactive.h"
#include "game/kit/BodyAnimationC.h"
#include "game/shell/gameplay.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Gives the selector two animals, their two joysticks and a camera. The created objects start out
// active, so tests switch off what they need off.
class AnimalScene : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and still exists while the engine
    // shuts down.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject& selectorObject = engine.createObject("Selector");
    vh::GameObject& dog = engine.createObject("GermanShepherd");
    vh::GameObject& spider = engine.createObject("Spider");
    vh::GameObject& dogStick = engine.createObject("DogJoystick");
    vh::GameObject& spiderStick = engine.createObject("SpiderJoystick");
    vh::GameObject& cam = engine.createObject("AnimalCamera");
    dogsactive* selector = nullptr;

    void SetUp() override {
        selector = &selectorObject.AddComponent<dogsactive>();
        selector->germanshepherds = &dog;
        selector->spider = &spider;
        selector->joysticks = &dogStick;
        selector->spider_joystick = &spiderStick;
        selector->cams = &cam;
    }
};

struct ActiveCase {
    // The "set" flags tell whether the selector keeps its reference to the animal; the "active"
    // flags tell whether the object itself is switched on.
    bool dogSet, spiderSet, dogActive, spiderActive;
    const char* player;    // expected active animal ("" for none)
    const char* joystick;  // expected joystick, both animals set
};

class ActiveAnimal : public AnimalScene, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveAnimal, TheDogUnlessOnlyTheSpiderIsActive) {
    const ActiveCase c = GetParam();
    dog.SetActive(c.dogActive);
    spider.SetActive(c.spiderActive);
    // Clears the selector's reference and leaves the object alive, which differs from an animal
    // that is merely inactive.
    if (!c.dogSet) selector->germanshepherds = nullptr;
    if (!c.spiderSet) selector->spider = nullptr;
    vh::GameObject* active = selector->getActivePlayer();
    // No active animal is a null pointer, written as an empty name to match the table.
    EXPECT_EQ(active ? active->name : std::string(), c.player);
    if (c.dogSet && c.spiderSet) {
        EXPECT_EQ(selector->getActiveJoystick()->name, c.joystick);
        EXPECT_EQ(selector->getActiveCamera(), &cam);
    }
}

// With one reference missing the answer is no animal, even if the other is active. With both set,
// the spider wins only when it alone is active; two inactive animals still give the dog.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActiveAnimal,
    ::testing::Values(ActiveCase{false, false, true, true, "", ""},
                      ActiveCase{true, false, true, true, "", ""},
                      ActiveCase{false, true, true, true, "", ""},
                      ActiveCase{true, true, true, true, "GermanShepherd", "DogJoystick"},
                      ActiveCase{true, true, true, false, "GermanShepherd", "DogJoystick"},
                      ActiveCase{true, true, false, true, "Spider", "SpiderJoystick"},
                      ActiveCase{true, true, false, false, "GermanShepherd", "DogJoystick"}));

TEST_F(AnimalScene, FirstRunUnpausesAndShowsOnlyTheChosenModels) {
    std::vector<vh::GameObject*> models, animals;
    for (int i = 0; i < 3; ++i) {
        models.push_back(&engine.createObject("Model" + std::to_string(i)));
        animals.push_back(&engine.createObject("Animal" + std::to_string(i)));
        selector->models.emplace_back(models.back());
        selector->animalModels.emplace_back(animals.back());
    }
    // The chosen model starts hidden and the others shown, so the test needs switching in both
    // directions to pass.
    models[1]->SetActive(false);
    // The selection is a static value that outlives the engine, so a test that depends on it sets
    // its own. It indexes both model lists from 0.
    gameplay::count = 1;
    // Starts paused; the selector's first frame has to bring the time scale back to 1.
    vh::Time::setTimeScale(0);
    engine.frame(kFrame);
    EXPECT_EQ(vh::Time::timeScale(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(models[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(animals[i]->activeSelf(), i == 1) << i;
    }
}

TEST_F(AnimalScene, ASelectionWithoutAModelIsReportedNotFatal) {
    selector->models.emplace_back(&engine.createObject("Model0"));
    selector->animalModels.emplace_back(&engine.createObject("Animal0"));
    // The lists hold one entry, so index 3 is past their end. The missing entry is logged, and the
    // model that does exist is still hidden.
    gameplay::count = 3;
    engine.frame(kFrame);
    EXPECT_TRUE(log.contains("dogsactive on Selector: no models entry for selection 3"));
    EXPECT_FALSE(selector->models[0]->activeSelf());
}

TEST_F(AnimalScene, EnableSwitchesOnTheJoystickOfTheAnimalInPlay) {
    dogStick.SetActive(false);
    spiderStick.SetActive(false);
    selector->enableComponents();
    EXPECT_TRUE(dogStick.activeSelf());
    EXPECT_FALSE(spiderStick.activeSelf());

    // Switched off again by hand, because the first call turned it on and the second must be seen
    // to leave it off.
    dogStick.SetActive(false);
    dog.SetActive(false);
    selector->enableComponents();
    EXPECT_FALSE(dogStick.activeSelf());
    EXPECT_TRUE(spiderStick.activeSelf());
}

TEST_F(AnimalScene, DisableWaitsHalfASecondAndStopsTheDogRunning) {
    auto controller = std::make_shared<vh::AnimatorController>();
    // The run flag starts as true, which the assertion below confirms, so its later fall to false
    // can be put down to disableComponents.
    controller->parameters.push_back({"run", vh::AnimatorParameterType::Bool, 0, 0, true});
    controller->layers.emplace_back();
    controller->layers.back().states.push_back({"Run", 1, true});
    vh::Animator& animator = dog.AddComponent<vh::Animator>();
    animator.setController(controller);
    dog.AddComponent<BodyAnimationC>();
    engine.frame(kFrame);
    ASSERT_TRUE(animator.GetBool("run"));

    selector->disableComponents();
    // 0.45 s falls just short of the half second; the further 0.1 s brings it to 0.55 s, just past
    // it.
    engine.runSeconds(0.45, kFrame);
    EXPECT_TRUE(dogStick.activeSelf()) << "not at once";
    EXPECT_TRUE(spiderStick.activeSelf());
    engine.runSeconds(0.1, kFrame);
    EXPECT_FALSE(dogStick.activeSelf());
    EXPECT_FALSE(spiderStick.activeSelf());
    EXPECT_FALSE(animator.GetBool("run"));
}

// This dog has neither an animator nor the body animation component, so stopping the run must be
// skipped quietly while the joysticks still go off.
TEST_F(AnimalScene, DisableWithoutTheKitAnimationOnlyTurnsOffTheJoysticks) {
    selector->disableComponents();
    engine.runSeconds(0.6, kFrame);
    EXPECT_FALSE(dogStick.activeSelf());
    EXPECT_FALSE(spiderStick.activeSelf());
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("MissingReference"), std::string::npos) << line;
}

class Snow : public AnimalScene {
protected:
    vh::GameObject& snow = engine.createObject("Snow");
    WeatherSystem* weather = nullptr;

    // Kept out of SetUp so that a test can move the dog, drop an animal or show the snow before
    // the component first runs.
    void addWeather() {
        weather = &selectorObject.AddComponent<WeatherSystem>();
        weather->snow = &snow;
    }
};

TEST_F(Snow, OffTwentySecondsThenOnTwentyFiveAtTheAnimal) {
    dog.transform().setPosition({4, 0, 7});
    addWeather();
    engine.frame(kFrame);
    EXPECT_EQ(weather->player.get(), &dog);
    EXPECT_FALSE(snow.activeSelf());

    // Brackets the switch at 20 s: still off after 19.9 s, on after 20.1 s.
    engine.runSeconds(19.9, kFrame);
    EXPECT_FALSE(snow.activeSelf());
    engine.runSeconds(0.2, kFrame);
    ASSERT_TRUE(snow.activeSelf());
    EXPECT_EQ(snow.transform().position(), vh::Vec3(4, 0, 7));

    dog.transform().setPosition({-3, 0, 1});
    // Now about 44.8 s in, just before the snow's 25 s are over; the next 0.2 s passes the 45 s
    // mark.
    engine.runSeconds(24.7, kFrame);
    EXPECT_TRUE(snow.activeSelf());
    EXPECT_EQ(snow.transform().position(), vh::Vec3(4, 0, 7)) << "the snow does not follow";
    engine.runSeconds(0.2, kFrame);
    EXPECT_FALSE(snow.activeSelf());

    // A second pause of 20 s ends near 65 s, and the snow takes the dog's position at that moment.
    engine.runSeconds(20, kFrame);
    EXPECT_TRUE(snow.activeSelf());
    EXPECT_EQ(snow.transform().position(), vh::Vec3(-3, 0, 1)) << "placed where the animal is now";
}

TEST_F(Snow, TheDelaySettingScalesBothHalves) {
    addWeather();
    // The pause lasts as long as the delay and the snow 5 s longer, as with 20 and 25 before. A
    // delay of 2 gives snow from about 2 s to 9 s.
    weather->delay = 2;
    engine.frame(kFrame);
    engine.runSeconds(2.1, kFrame);
    EXPECT_TRUE(snow.activeSelf());
    // Reaches 8.9 s, with the snow still on; 0.2 s more passes the end at 9 s.
    engine.runSeconds(6.8, kFrame);
    EXPECT_TRUE(snow.activeSelf());
    engine.runSeconds(0.2, kFrame);
    EXPECT_FALSE(snow.activeSelf());
}

TEST_F(Snow, WithoutAnAnimalTheSnowStaysOff) {
    // One missing reference is enough for the selector to name no animal, although the dog is
    // still there and active.
    selector->spider = nullptr;
    // Shown beforehand, so the first frame has to switch it off actively.
    snow.SetActive(true);
    addWeather();
    engine.frame(kFrame);
    EXPECT_FALSE(snow.activeSelf());
    // Longer than two full cycles of 45 s, so a cycle that had started would have passed through
    // both its halves.
    engine.runSeconds(100, kFrame);
    EXPECT_FALSE(snow.activeSelf());
}

TEST_F(Snow, AnAnimalGoneDuringThePauseEndsTheCycle) {
    addWeather();
    engine.frame(kFrame);
    // The first frame has already chosen the dog as the place for the snow, so the cycle is left
    // waiting for an animal that no longer exists.
    engine.Destroy(dog);
    engine.runSeconds(60, kFrame);
    EXPECT_FALSE(snow.activeSelf());
}

}  // namespace
