// The story's view button: each press after the movie maker has chosen its
// camera shows the next fixed viewpoint through that camera, then the story
// camera again; a view ends with the shot that shows its form.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/levels/MovieMaker.h"
#include "game/levels/MovieViews.h"
#include "game/player/VehicleCamera.h"

namespace {

// Sets up a movie maker with two vehicle cameras, three forms and nine viewpoints, then drives it
// through press(). SetUp fills the fields that the maker reads, and MovieViews sits on the same
// object as the maker. Which form is on screen follows from the shots: Hero and Van are children
// of Shot0 and Shot1, so switching a shot switches its form. The tests then read each camera's
// Switch, its position and whether its lens is on.
struct StoryViews : ::testing::Test {
    vh::Engine engine;
    MovieMaker* maker = nullptr;
    MovieViews* views = nullptr;
    Utiltiy::VehicleCamera *chase = nullptr, *driving = nullptr;
    vh::Camera *chaseLens = nullptr, *drivingLens = nullptr;
    vh::GameObject *shot0 = nullptr, *shot1 = nullptr;
    std::vector<vh::GameObject*> points;

    vh::GameObject& make(const std::string& name, vh::GameObject* parent = nullptr) {
        return engine.createObject(name, parent ? &parent->transform() : nullptr);
    }
    Utiltiy::VehicleCamera& camera(const std::string& name, vh::Camera*& lens) {
        vh::GameObject& g = make(name);
        lens = &g.AddComponent<vh::Camera>();
        // Both lenses start off, so a lens found on later was switched on by the views.
        lens->setEnabled(false);
        return g.AddComponent<Utiltiy::VehicleCamera>();
    }

    void SetUp() override {
        vh::GameObject& director = make("MovieMaker");
        maker = &director.AddComponent<MovieMaker>();
        views = &director.AddComponent<MovieViews>();
        chase = &camera("ChaseCam", chaseLens);
        driving = &camera("DrivingCam", drivingLens);
        shot0 = &make("Shot0");
        shot1 = &make("Shot1");
        // The van is made under this inactive shot further down, so the hero is the one form on
        // screen at the start.
        shot1->SetActive(false);
        vh::GameObject& transformed = make("SuperCop");
        transformed.SetActive(false);
        for (int i = 0; i < 9; ++i) {
            points.push_back(&make("View" + std::to_string(i)));
            // The x of a viewpoint is its index, so comparing positions tells which viewpoint is
            // shown: View6 stands at (6, 2, -3).
            points.back()->transform().setPosition(vh::Vec3(static_cast<float>(i), 2, -3));
        }
        MovieMaker& m = *maker;
        m.Cam = &chase->gameObject();
        m.DrivingCam = &driving->gameObject();
        m.Human = &make("Hero", shot0);
        m.Transformed = &transformed;
        m.Vehicle = &make("Van", shot1);
        // The order must match the points' indexes: pos1 to pos3 take 0 to 2, pos21 to pos23 take
        // 3 to 5, and pos31 to pos33 take 6 to 8.
        vh::Ref<vh::GameObject>* slots[] = {&m.pos1,  &m.pos2,  &m.pos3,  &m.pos21, &m.pos22,
                                            &m.pos23, &m.pos31, &m.pos32, &m.pos33};
        for (std::size_t i = 0; i < 9; ++i) *slots[i] = points[i];
        chase->target = m.Human;
        driving->target = m.Vehicle;
        engine.runSeconds(1);  // past the chase cameras' hold at the start
    }
    void press() {
        maker->SwitchCam();
        views->NextView();
        engine.runFrames(2);
    }
};

TEST_F(StoryViews, EachPressShowsTheNextViewpointThenTheStoryCameraAgain) {
    for (int view = 1; view <= 3; ++view) {
        press();
        EXPECT_EQ(chase->Switch, view);
        EXPECT_TRUE(chaseLens->enabled());
        EXPECT_EQ(chase->transform().position(),
                  points[static_cast<std::size_t>(view - 1)]->transform().position());
    }
    // The fourth press takes Switch from 3 back to 0.
    press();
    EXPECT_EQ(chase->Switch, 0);
    EXPECT_FALSE(chaseLens->enabled());
}

TEST_F(StoryViews, AViewEndsWithItsShotAndTheNextShotsFormHasItsOwnCamera) {
    press();
    ASSERT_TRUE(chaseLens->enabled());
    shot0->SetActive(false);  // the shot is over: back to the story camera
    engine.runFrames(1);
    EXPECT_FALSE(chaseLens->enabled());
    EXPECT_EQ(chase->Switch, 0);

    shot1->SetActive(true);  // the van's shot: the driving camera's viewpoints
    press();
    EXPECT_EQ(driving->Switch, 1);
    EXPECT_TRUE(drivingLens->enabled());
    // Index 6 is pos31, the first of the driving camera's own three viewpoints.
    EXPECT_EQ(driving->transform().position(), points[6]->transform().position());
    EXPECT_FALSE(chaseLens->enabled());
}

// Shot1 and SuperCop are off since SetUp, so ending Shot0 leaves none of the three forms active.
TEST_F(StoryViews, APressWithNoFormOnScreenKeepsTheStoryCamera) {
    shot0->SetActive(false);
    engine.runFrames(1);
    press();
    EXPECT_FALSE(chaseLens->enabled());
    EXPECT_FALSE(drivingLens->enabled());
}

}  // namespace
