// The story scene's helpers: the flying cutscene camera, the movie maker's
// viewpoints for the player's form, and the home pop-up's companions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/kit/CompanionAIC.h"
#include "game/levels/CutsceneManager.h"
#include "game/levels/HomePopUp.h"
#include "game/levels/MovieMaker.h"
#include "game/player/VehicleCamera.h"

namespace story_testing {
namespace {

// Runs three story helpers on a bare engine, with one fixture per helper built on the shared
// object maker and clock. Flight and Viewpoints run a frame in their constructors, so their
// components have started before a test calls them. Companions runs none, because the pop-up picks
// its model on the first frame and a test has to arrange the models before that.
struct Helpers : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    Helpers() { vh::Log::setEcho(false); }
    vh::GameObject& make(const std::string& name, vh::GameObject* parent = nullptr,
                         bool active = true) {
        vh::GameObject& g = engine.createObject(name, parent ? &parent->transform() : nullptr);
        g.SetActive(active);
        return g;
    }
    void frame() { engine.frame(1 / 60.f); }
    void seconds(double s) { engine.runSeconds(s); }
};

// ---- The flying camera --------------------------------------------------------------------

class Flight : public Helpers {
protected:
    vh::GameObject* cam = nullptr;
    CutsceneManager* cutscene = nullptr;
    vh::GameObject *actor = nullptr, *from = nullptr;

    Flight() {
        // The camera object starts inactive, so finding it active after StartCutscene shows that
        // the call itself switched it on.
        cam = &make("CutsceneCamera", nullptr, false);
        cutscene = &cam->AddComponent<CutsceneManager>();
        cutscene->speed = 2;
        actor = &make("Vossa");
        actor->transform().setPosition(vh::Vec3(0, 0, 50));
        from = &make("FlightStart");
        from->transform().setPosition(vh::Vec3(0, 0, 10));
        vh::GameObject& other = make("Elsewhere");
        // Entry 0 is a decoy standing at the origin. A flight that used the wrong index would
        // start at z = 0 instead of z = 10.
        cutscene->scene.push_back({&other, &other});
        cutscene->scene.push_back({actor, from});
        frame();
    }
};

TEST_F(Flight, FliesTowardsTheActorForTheTimeLessHalfASecondThenSwitchesOff) {
    // With a time of 2.5 the flight lasts 2.5 - 0.5 = 2 seconds. At 2 units a second it covers 4
    // units, from z = 10 to z = 14, well short of the actor at z = 50.
    cutscene->StartCutscene(1, 2.5f);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(cutscene->entry(), 1);
    // Checked before any frame has run, so the camera must be put on its start point inside
    // StartCutscene itself.
    EXPECT_NEAR(vh::vmath::distance(cam->transform().position(), from->transform().position()), 0,
                1e-5f);
    seconds(1);
    EXPECT_NEAR(cam->transform().position().z, 12, 0.05f) << "2 units a second towards the actor";
    EXPECT_GT(glm::dot(cam->transform().forward(), vh::vmath::kForward), 0.999f);
    // 2.05 seconds in all, just past the 2 seconds of flight. The movement is over, but the object
    // is still on.
    seconds(1.05);
    EXPECT_FALSE(cutscene->flying());
    const float stoppedAt = cam->transform().position().z;
    EXPECT_NEAR(stoppedAt, 14, 0.05f);
    // The camera rests about a second at its end point before it switches off: at 2.95 seconds it
    // is still active, at 3.05 it is not.
    seconds(0.9);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FLOAT_EQ(cam->transform().position().z, stoppedAt);
    seconds(0.1);
    EXPECT_FALSE(cam->activeSelf());
}

TEST_F(Flight, AnEntryThatIsNotThereStartsNothing) {
    // As the scene's binding calls it, through the guard.
    vh::CallArgs args(2);
    // The list holds two entries, so index 5 is out of range. The call still returns true: the
    // guard ends the method partway and does not undo what it had done.
    args[0].i = 5;
    args[1].kind = vh::BindingArg::Kind::Float;
    args[1].f = 2;
    ASSERT_TRUE(vh::ComponentRegistry::call(*cutscene, "StartCutscene", args));
    EXPECT_TRUE(cam->activeSelf()) << "the steps before the missing entry stay done";
    EXPECT_FALSE(cutscene->flying());
}

// ---- The movie maker ---------------------------------------------------------------------

using ChaseCamera = Utiltiy::VehicleCamera;

class Viewpoints : public Helpers {
protected:
    MovieMaker* maker = nullptr;
    ChaseCamera *cam = nullptr, *driving = nullptr;
    vh::GameObject *human = nullptr, *transformed = nullptr, *vehicle = nullptr, *car = nullptr;
    std::vector<vh::GameObject*> points;

    Viewpoints() {
        maker = &make("MovieMaker").AddComponent<MovieMaker>();
        cam = &make("Cam").AddComponent<ChaseCamera>();
        driving = &make("DrivingCam").AddComponent<ChaseCamera>();
        human = &make("Human");
        transformed = &make("Transformed", nullptr, false);
        car = &make("Car", nullptr, false);
        // Vehicle is active itself but sits under the inactive Car, so it counts as out only once
        // its parent is switched on. The tests toggle Car and leave Vehicle alone.
        vehicle = &make("Vehicle", car);
        for (int i = 0; i < 9; ++i) points.push_back(&make("pos" + std::to_string(i)));
        MovieMaker& m = *maker;
        m.Cam = &cam->gameObject();
        m.DrivingCam = &driving->gameObject();
        m.Human = human;
        m.Transformed = transformed;
        m.Vehicle = vehicle;
        // The order of the slots fixes which points belong to which form: 0 to 2 on foot, 3 to 5
        // transformed, 6 to 8 in the vehicle. The number passed to holds() is the first of such a
        // group, so holds(c, 3) compares against points 3, 4 and 5.
        vh::Ref<vh::GameObject>* slots[] = {&m.pos1,  &m.pos2,  &m.pos3,  &m.pos21, &m.pos22,
                                            &m.pos23, &m.pos31, &m.pos32, &m.pos33};
        for (int i = 0; i < 9; ++i) *slots[i] = points[static_cast<std::size_t>(i)];
        frame();
    }
    bool holds(ChaseCamera& c, int firstPoint) {
        for (int i = 0; i < 3; ++i)
            if (c.cameraSwitchView[static_cast<std::size_t>(i)].get() !=
                points[static_cast<std::size_t>(firstPoint + i)])
                return false;
        return true;
    }
};

TEST_F(Viewpoints, TheFocusStartsOnTheMainCamera) { EXPECT_EQ(maker->focusCamera(), cam); }

TEST_F(Viewpoints, EachFormGetsItsOwnThreeViewpoints) {
    maker->SwitchCam();
    EXPECT_TRUE(holds(*cam, 0));
    // The human has to go first, because being on foot takes priority and would keep points 0 to 2
    // in place.
    human->SetActive(false);
    transformed->SetActive(true);
    maker->SwitchCam();
    EXPECT_TRUE(holds(*cam, 3));
    transformed->SetActive(false);
    car->SetActive(true);
    maker->SwitchCam();
    // The vehicle's views go to the driving camera, not the main one, and the focus moves there
    // with them.
    EXPECT_TRUE(holds(*driving, 6));
    EXPECT_EQ(maker->focusCamera(), driving);
}

TEST_F(Viewpoints, OnFootWinsOverTheOtherForms) {
    transformed->SetActive(true);
    car->SetActive(true);
    maker->SwitchCam();
    EXPECT_TRUE(holds(*cam, 0));
    // The driving camera must stay untouched as well, so the on-foot choice ends the search rather
    // than being applied on top of the others.
    EXPECT_FALSE(holds(*driving, 6));
}

TEST_F(Viewpoints, WithNoFormOutNothingChanges) {
    human->SetActive(false);
    maker->SwitchCam();
    // Nothing had filled the views before this call, so a null first view shows that SwitchCam
    // wrote none.
    EXPECT_EQ(cam->cameraSwitchView[0].get(), nullptr);
    EXPECT_EQ(maker->focusCamera(), cam);
}

// ---- The home pop-up ---------------------------------------------------------------------

class Companions : public Helpers {
protected:
    HomePopUp* popUp = nullptr;
    CompanionAIC *mate = nullptr, *child = nullptr;
    vh::Text* label = nullptr;
    std::vector<vh::GameObject*> models;

    Companions() {
        popUp = &make("HomePopUp").AddComponent<HomePopUp>();
        mate = &make("Mate").AddComponent<CompanionAIC>();
        child = &make("Child").AddComponent<CompanionAIC>();
        vh::GameObject& button = make("LeaveCall");
        label = &make("Label", &button).AddComponent<vh::Text>();
        label->text = "Leave";
        popUp->Mate = &mate->gameObject();
        popUp->Child = &child->gameObject();
        // The pop-up is given the button alone. The text it changes sits on the button's child
        // object.
        popUp->leaveCallButton = &button;
        for (int i = 0; i < 3; ++i) {
            models.push_back(&make("Model" + std::to_string(i)));
            popUp->playerList[static_cast<std::size_t>(i)] = models.back();
        }
    }
};

struct FollowCase {
    bool mate, child;
    bool after;
    const char* label;
};

class LeaveCall : public Companions, public ::testing::WithParamInterface<FollowCase> {};

// One follower is enough to count as following: with mate true and child false, both end up false
// and the label reads "Call". When neither follows, both become true and the label reads "Leave".
// The two flags therefore agree after a press, whatever they were before.
TEST_P(LeaveCall, EitherFollowingSendsBothAwayElseBothAreCalled) {
    const FollowCase& c = GetParam();
    mate->allowFollowing = c.mate;
    child->allowFollowing = c.child;
    popUp->LeaveCallMate();
    EXPECT_EQ(mate->allowFollowing, c.after);
    EXPECT_EQ(child->allowFollowing, c.after);
    EXPECT_EQ(label->text, c.label);
}

INSTANTIATE_TEST_SUITE_P(HomePopUp, LeaveCall,
                         ::testing::Values(FollowCase{true, false, false, "Call"},
                                           FollowCase{false, true, false, "Call"},
                                           FollowCase{true, true, false, "Call"},
                                           FollowCase{false, false, true, "Leave"}));

TEST_F(Companions, AMissingCompanionIsReportedAndNothingChanges) {
    popUp->Child = nullptr;
    // The mate is following, so a press that went ahead would clear this flag. Its staying true
    // proves that the missing child was noticed first.
    mate->allowFollowing = true;
    popUp->LeaveCallMate();
    EXPECT_TRUE(log.contains("Please assign mate and child object in HomePopUp script"));
    EXPECT_TRUE(mate->allowFollowing);
    EXPECT_EQ(label->text, "Leave");
}

TEST_F(Companions, ACompanionWithoutTheFollowingFlagStopsTheButtonBeforeAnyChange) {
    // The statue is a real object without a CompanionAIC, so the null check passes and the failure
    // comes later, at the component. The call goes through the registry, whose guard keeps that
    // failure from ending the test.
    popUp->Child = &make("Statue");
    mate->allowFollowing = true;
    vh::ComponentRegistry::call(*popUp, "LeaveCallMate", {});
    EXPECT_TRUE(mate->allowFollowing);
    EXPECT_EQ(label->text, "Leave");
}

TEST_F(Companions, TheChosenModelIsTheLastActiveOneOnTheFirstFrameOnly) {
    // Models 0 and 1 remain active, so the last active one is model 1.
    models[2]->SetActive(false);
    frame();
    EXPECT_EQ(popUp->chosenPlayer(), models[1]);
    models[1]->SetActive(false);
    // Model 2 would now be the last active one. The choice stays at model 1, because later frames
    // do not look again.
    models[2]->SetActive(true);
    frame();
    EXPECT_EQ(popUp->chosenPlayer(), models[1]);
}

}  // namespace
}  // namespace story_testing
