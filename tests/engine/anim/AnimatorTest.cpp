/*
 * Tests the Animator state machine: transitions, fades, layers, parameters, root motion, clip
 * events and the choice of controller. Most tests describe a small controller with
 * ControllerBuilder, attach it to an object, set parameters, run frames or seconds of simulated
 * time and then read back the current state. Parameters take effect on a transition only when a
 * frame runs, while Play and the cross-fade calls act at once. Small recorder components on the
 * animated objects count event calls and root motion callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/RootMotionHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/ControllerBuilder.h"

using namespace vh;
using vh::test::cond;
using vh::test::ControllerBuilder;
using M = AnimatorConditionMode;
using P = AnimatorParameterType;

namespace {

// Sixty of these steps add up to one second, which lets a test compare normalized time with a
// plain rate per second.
constexpr float kFrame = 1.0f / 60.0f;

// The recorder is declared before the engine, so it outlives it and catches whatever the engine
// logs. Objects made here are called "Hero", and the expected log messages contain that name.
class AnimatorTest : public ::testing::Test {
protected:
    Animator& make(const AnimatorController& c) {
        GameObject& o = engine.createObject("Hero");
        Animator& a = o.AddComponent<Animator>();
        // The Animator gets its own const copy, so a test may pass a temporary and two animators
        // never share one controller object.
        a.setController(std::make_shared<const AnimatorController>(c));
        return a;
    }
    ScopedLogRecorder log;
    Engine engine;
};

// During a fade this still names the source state. An Animator without a controller gives an empty
// name.
std::string stateOf(Animator& a, int layer = 0) {
    return a.GetCurrentAnimatorStateInfo(layer).name;
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheOneTransitionItFires) {
    // Idle -> Jump and Jump -> Land both need "jump": one SetTrigger moves one step.
    Animator& a = make(ControllerBuilder("c")
                           .param("jump", P::Trigger)
                           .state("Idle")
                           .state("Jump")
                           .state("Land")
                           .transition("Idle", "Jump", {cond("jump", M::If)})
                           .transition("Jump", "Land", {cond("jump", M::If)})
                           .build());
    a.SetTrigger("jump");
    // Ten frames give the second transition plenty of chances; the state stays at Jump only
    // because the first transition has used up the trigger.
    engine.runFrames(10);
    EXPECT_EQ(stateOf(a), "Jump");
    EXPECT_FALSE(a.isTriggerSet("jump"));
    a.SetTrigger("jump");
    engine.runFrames(1);
    EXPECT_EQ(stateOf(a), "Land");
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
    // Set while no transition of the current state tests it: it stays set.
    Animator& a = make(ControllerBuilder("c")
                           .param("go", P::Bool)
                           .param("hit", P::Trigger)
                           .state("Idle")
                           .state("Run")
                           .state("Hurt")
                           .transition("Idle", "Run", {cond("go", M::If)})
                           .transition("Run", "Hurt", {cond("hit", M::If)})
                           .build());
    a.SetTrigger("hit");
    engine.runFrames(5);
    EXPECT_EQ(stateOf(a), "Idle");
    EXPECT_TRUE(a.isTriggerSet("hit"));
    a.SetBool("go", true);
    // Two frames leave one for each step: Idle to Run on the bool, then Run to Hurt on the trigger
    // that has been waiting.
    engine.runFrames(2);
    EXPECT_EQ(stateOf(a), "Hurt");
    EXPECT_FALSE(a.isTriggerSet("hit"));
}

// An empty source name makes an any-state transition, which could also fire from Attack itself.
// The way back has no condition, only an exit time of 1.0, so it is taken once the 1 s clip has
// played: 0.5 s + 0.6 s = 1.1 s.
TEST_F(AnimatorTest, AnyStateTriggerFiresOnceNotEveryFrame) {
    Animator& a = make(ControllerBuilder("c")
                           .param("attack", P::Trigger)
                           .state("Idle")
                           .state("Attack", 1, false)
                           .transition("", "Attack", {cond("attack", M::If)})
                           .transition("Attack", "Idle", {}, 0, 1.0f)
                           .build());
    a.SetTrigger("attack");
    engine.runFrames(1);
    EXPECT_EQ(stateOf(a), "Attack");
    engine.runSeconds(0.5);
    // Not restarted by the any-state transition: the trigger was used up.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.03f);
    engine.runSeconds(0.6);
    EXPECT_EQ(stateOf(a), "Idle");
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    Animator& a = make(ControllerBuilder("c")
                           .param("t", P::Trigger)
                           .state("A")
                           .state("B")
                           .transition("A", "B", {cond("t", M::If)})
                           .build());
    a.SetTrigger("t");
    // Both calls come before any frame, so the transition never sees the trigger set.
    a.ResetTrigger("t");
    engine.runFrames(3);
    EXPECT_EQ(stateOf(a), "A");
}

// After one second the normalized time must be controller speed * state speed / length. For the
// third case that is 0.5 * 3 / 1 = 1.5; the clip that does not loop reaches 1 / 0.5 = 2, and
// controller speed 0 stays at 0.
TEST_F(AnimatorTest, NormalizedTimeGrowsWithControllerAndStateSpeed) {
    struct Case {
        float controllerSpeed, stateSpeed, length;
        bool loop;
    };
    for (Case c : {Case{1, 1, 2, true}, Case{2, 1, 2, true}, Case{0.5f, 3, 1, true},
                   Case{1, 1, 0.5f, false}, Case{0, 1, 1, true}}) {
        // A new engine per case keeps earlier animators and their elapsed time out of the result.
        Engine e;
        Animator& a = e.createObject("x").AddComponent<Animator>();
        a.setController(std::make_shared<const AnimatorController>(
            ControllerBuilder("c").state("S", c.length, c.loop, c.stateSpeed).build()));
        a.speed = c.controllerSpeed;
        e.runFrames(60, kFrame);  // one second
        const float expected = c.controllerSpeed * c.stateSpeed / c.length;
        EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, expected, 1e-3f)
            << "speed " << c.controllerSpeed << " state speed " << c.stateSpeed << " length "
            << c.length;
    }
}

TEST_F(AnimatorTest, GameTimeScaleStopsNormalModeButNotUnscaled) {
    Animator& scaled = make(ControllerBuilder("c").state("S").build());
    Animator& unscaled = make(ControllerBuilder("c").state("S").build());
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    // Set after both animators exist, so the only difference between them is the update mode.
    Time::setTimeScale(0);
    engine.runSeconds(0.5);
    EXPECT_FLOAT_EQ(scaled.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
}

// Covers both ways of pausing: the whole object inactive, or only the component disabled. After
// each is switched back on, 0.5 s of running gives 0.5, so the paused time is not caught up.
TEST_F(AnimatorTest, InactiveObjectOrDisabledAnimatorDoesNotAdvance) {
    Animator& a = make(ControllerBuilder("c").state("S").build());
    Animator& b = make(ControllerBuilder("c").state("S").build());
    a.gameObject().SetActive(false);
    b.setEnabled(false);
    engine.runSeconds(0.5);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    EXPECT_FLOAT_EQ(b.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    a.gameObject().SetActive(true);
    b.setEnabled(true);
    engine.runSeconds(0.5);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(b.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
    Animator& a = make(ControllerBuilder("door")
                           .param("openDoor", P::Bool)
                           .state("Closed")
                           .state("Open")
                           .transition("Closed", "Open", {cond("openDoor", M::If)})
                           .transition("Open", "Closed", {cond("openDoor", M::IfNot)})
                           .build());
    engine.runFrames(3);
    EXPECT_EQ(stateOf(a), "Closed");
    a.SetBool("openDoor", true);
    engine.runFrames(1);
    EXPECT_EQ(stateOf(a), "Open");
    EXPECT_TRUE(a.GetBool("openDoor"));  // a bool is not used up
    // Extra frames in Open with the bool still true: the way back tests IfNot and must stay shut.
    engine.runFrames(3);
    EXPECT_EQ(stateOf(a), "Open");
    a.SetBool("openDoor", false);
    engine.runFrames(1);
    EXPECT_EQ(stateOf(a), "Closed");
}

// Each row sets one parameter, runs one frame and checks whether A moved to B. Greater and Less
// are strict: a value of 0.1 against a threshold of 0.1 fires neither.
TEST_F(AnimatorTest, NumberConditions) {
    struct Case {
        P type;
        M mode;
        float threshold, value;
        bool fires;
    };
    const Case cases[] = {
        {P::Float, M::Greater, 0.1f, 0.2f, true}, {P::Float, M::Greater, 0.1f, 0.1f, false},
        {P::Float, M::Less, 0.1f, 0.05f, true},   {P::Float, M::Less, 0.1f, 0.1f, false},
        {P::Int, M::Equals, 3, 3, true},          {P::Int, M::Equals, 3, 2, false},
        {P::Int, M::NotEqual, 3, 2, true},        {P::Int, M::NotEqual, 3, 3, false},
        {P::Int, M::Greater, 1, 2, true},         {P::Int, M::Less, 1, 1, false},
    };
    for (const Case& c : cases) {
        Engine e;
        Animator& a = e.createObject("x").AddComponent<Animator>();
        a.setController(std::make_shared<const AnimatorController>(
            ControllerBuilder("c")
                .param("p", c.type)
                .state("A")
                .state("B")
                .transition("A", "B", {cond("p", c.mode, c.threshold)})
                .build()));
        // The setter has to match the parameter's type, because a mismatched set is refused and
        // the default would be tested instead. The int rows hold small whole numbers, so the cast
        // from float is exact.
        if (c.type == P::Float)
            a.SetFloat("p", c.value);
        else
            a.SetInteger("p", static_cast<int>(c.value));
        e.runFrames(1);
        EXPECT_EQ(stateOf(a) == "B", c.fires)
            << "mode " << int(c.mode) << " threshold " << c.threshold << " value " << c.value;
    }
}

TEST_F(AnimatorTest, ExitTimeOnAClipThatStops) {
    Animator& a = make(ControllerBuilder("c")
                           .state("Pick", 2, false)
                           .state("Idle")
                           .transition("Pick", "Idle", {}, 0, 0.9f)
                           .build());
    engine.runSeconds(1.7);  // normalized 0.85
    EXPECT_EQ(stateOf(a), "Pick");
    engine.runSeconds(0.15);  // 0.925
    EXPECT_EQ(stateOf(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOnALoopComesRoundOncePerCycle) {
    // A loop with exit time 0.5 and a bool: the bool set after the 0.5 mark waits for the next
    // cycle.
    Animator& a = make(ControllerBuilder("c")
                           .param("stop", P::Bool)
                           .state("Walk", 1, true)
                           .state("Idle")
                           .transition("Walk", "Idle", {cond("stop", M::If)}, 0, 0.5f)
                           .build());
    engine.runSeconds(0.6);
    a.SetBool("stop", true);
    // The time runs from 0.6 to 1.4 and crosses no x.5 mark, so the bool alone is not enough. The
    // next 0.15 s reaches 1.55, and the transition is taken at 1.5.
    engine.runSeconds(0.8);  // normalized 1.4
    EXPECT_EQ(stateOf(a), "Walk");
    engine.runSeconds(0.15);  // passes 1.5
    EXPECT_EQ(stateOf(a), "Idle");
}

// The fade lasts 0.5 s. It begins in the frame after the bool is set, is still running 0.3 s later
// and is over after another 0.25 s. While it runs two clips count as playing, and the target is
// visible only as the next state.
TEST_F(AnimatorTest, CrossFadePlaysTwoClipsThenOne) {
    Animator& a = make(ControllerBuilder("c")
                           .param("run", P::Bool)
                           .state("Idle")
                           .state("Run")
                           .transition("Idle", "Run", {cond("run", M::If)}, 0.5f)
                           .build());
    engine.runFrames(1);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 1);
    EXPECT_FALSE(a.IsInTransition());
    a.SetBool("run", true);
    engine.runFrames(1);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 2);
    EXPECT_EQ(stateOf(a), "Idle");  // the source stays current until the fade ends
    EXPECT_TRUE(a.GetNextAnimatorStateInfo().IsName("Run"));
    engine.runSeconds(0.3);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 2);
    engine.runSeconds(0.25);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 1);
    EXPECT_EQ(stateOf(a), "Run");
    // Run kept time during the fade: 0.55 s of a 1 s loop.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.55f, 0.03f);
}

TEST_F(AnimatorTest, CrossFadeCallsAndClipCountWithoutController) {
    Animator& a = make(ControllerBuilder("c").state("Idle", 2).state("Hurt").build());
    // The time here is in seconds. The clip count is 2 before any frame runs, so the call itself
    // starts the fade.
    a.CrossFadeInFixedTime("Hurt", 0.2f);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 2);
    engine.runSeconds(0.25);
    EXPECT_EQ(stateOf(a), "Hurt");
    // The fade time here is a share of the current state's length, not the target's: 0.5 of Hurt
    // is 0.5 s, so the fade is running at 0.4 s and done at 0.55 s. Measured on the 2 s Idle it
    // would last 1 s.
    a.CrossFade("Idle", 0.5f);  // half of Hurt's 1 s
    engine.runSeconds(0.4);
    EXPECT_TRUE(a.IsInTransition());
    engine.runSeconds(0.15);
    EXPECT_EQ(stateOf(a), "Idle");

    // With no controller the getters give neutral answers, zero clips and an empty name, so
    // callers need no check of their own.
    Animator& none = engine.createObject("bare").AddComponent<Animator>();
    EXPECT_EQ(none.GetCurrentAnimatorClipInfoCount(), 0);
    EXPECT_EQ(none.GetCurrentAnimatorStateInfo().name, "");
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndCancelsAFade) {
    Animator& a = make(ControllerBuilder("c")
                           .param("run", P::Bool)
                           .state("Idle")
                           .state("Run")
                           .state("ButtonPush", 1.5f, false)
                           .transition("Idle", "Run", {cond("run", M::If)}, 1.0f)
                           .build());
    a.SetBool("run", true);
    engine.runFrames(2);
    // An ASSERT, because without a running fade the later check that Play cancelled it would prove
    // nothing.
    ASSERT_TRUE(a.IsInTransition());
    // The arguments are state, layer and normalized start time; no frame runs afterwards, so all
    // that follows is the effect of the call alone.
    a.Play("ButtonPush", 0, 0.25f);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("ButtonPush"));
    // IsName takes the bare state name as well as the form "layer.state".
    EXPECT_TRUE(info.IsName("Base Layer.ButtonPush"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 1.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 1);
}

// The time is not held at 1 when a clip ends, so a value above 1 tells that a non-looping state is
// over and by how much.
TEST_F(AnimatorTest, ClipThatStopsKeepsCountingPastOne) {
    Animator& a = make(ControllerBuilder("c").state("Die", 1, false).build());
    engine.runSeconds(1.5);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-3f);
}

// States and transitions added after newLayer belong to that layer. The trigger is tested only on
// layer 1, so layer 0 must stay in Idle, and the layer index passed to Play changes that layer
// alone.
TEST_F(AnimatorTest, LayersRunTheirOwnStates) {
    Animator& a = make(ControllerBuilder("c")
                           .param("wave", P::Trigger)
                           .state("Idle")
                           .newLayer("Arms")
                           .state("Rest")
                           .state("Wave", 1, false)
                           .transition("Rest", "Wave", {cond("wave", M::If)})
                           .build());
    a.SetTrigger("wave");
    engine.runFrames(1);
    EXPECT_EQ(stateOf(a, 0), "Idle");
    EXPECT_EQ(stateOf(a, 1), "Wave");
    EXPECT_EQ(a.GetLayerIndex("Arms"), 1);
    a.Play("Rest", 1);
    EXPECT_EQ(stateOf(a, 1), "Rest");
    EXPECT_EQ(a.layerCount(), 2);
}

// Wrong names, types and layers are ignored without changing anything. Reports are not repeated:
// two sets and a get of "Sped" log one line in total, as do the two attempts to play "Fly".
TEST_F(AnimatorTest, UnknownNamesLogOnceAndAreIgnored) {
    Animator& a = make(ControllerBuilder("c").param("Speed", P::Float).state("Idle").build());
    a.SetFloat("Sped", 1);
    a.SetFloat("Sped", 2);
    EXPECT_FLOAT_EQ(a.GetFloat("Sped"), 0);
    EXPECT_EQ(log.count("Animator on Hero: no parameter named \"Sped\""), 1);
    a.SetBool("Speed", true);  // wrong type
    EXPECT_EQ(log.count("Animator on Hero: parameter \"Speed\" is a float, not a bool"), 1);
    // The refused SetBool has left the float at its default; nothing was converted.
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
    a.Play("Fly");
    a.Play("Fly");
    EXPECT_EQ(log.count("Animator on Hero: no state named \"Fly\" in layer \"Base Layer\""), 1);
    EXPECT_EQ(stateOf(a), "Idle");
    // This controller has one layer, so index 4 is out of range; the state named is a real one,
    // which leaves the layer as the only fault.
    a.Play("Idle", 4);
    EXPECT_EQ(log.count("Animator on Hero: no layer 4; Play ignored"), 1);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    AnimatorController c = ControllerBuilder("c").state("A").build();
    // The values after the type are the float, int and bool defaults in that order, so a later one
    // needs the earlier ones filled in with 0.
    c.parameters.push_back({"f", P::Float, 1.5f});
    c.parameters.push_back({"i", P::Int, 0, 7});
    c.parameters.push_back({"b", P::Bool, 0, 0, true});
    Animator& a = make(c);
    EXPECT_FLOAT_EQ(a.GetFloat("f"), 1.5f);
    EXPECT_EQ(a.GetInteger("i"), 7);
    EXPECT_TRUE(a.GetBool("b"));
    a.SetInteger("i", 2);
    // Rebind puts parameters back to the controller's defaults and so drops the 2 just set.
    a.Rebind();
    EXPECT_EQ(a.GetInteger("i"), 7);
}

// --- root motion -------------------------------------------------------------

class MoveRecorder : public Component, public RootMotionHandler {
    VH_COMPONENT(MoveRecorder)
public:
    int calls = 0;
    Vec3 total{0};
    // Adds up the movement offered per frame and does not move the object, which lets the test see
    // whether the Animator still moves it by itself.
    void OnAnimatorMove(Animator& a) override {
        ++calls;
        total += a.deltaPosition();
    }
};

// The state's velocity is in the object's own space. Turned 90 degrees about y, (0, 0, 2) points
// along +x, so a 0.1 s frame gives 0.2. The delta is worked out even while applyRootMotion is off;
// once it is on, five frames move the object by 5 * 0.2 = 1, from x = 1 to x = 2.
TEST_F(AnimatorTest, RootMotionFollowsTheStateVelocityInWorldSpace) {
    Animator& a = make(ControllerBuilder("c").state("Walk", 1, true, 1, Vec3(0, 0, 2)).build());
    a.transform().setEulerAngles(Vec3(0, 90, 0));  // facing +x
    a.transform().setPosition(Vec3(1, 0, 0));
    engine.runFrames(1, 0.1f);
    EXPECT_NEAR(a.deltaPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(a.deltaPosition().z, 0.0f, 1e-4f);
    // Off by default: the object stays where it is.
    EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-5f);
    a.applyRootMotion = true;
    engine.runFrames(5, 0.1f);
    EXPECT_NEAR(a.transform().position().x, 2.0f, 1e-4f);
}

// At speed 2 the root moves 3 * 2 = 6 units per second, but the 1 s clip is over after 0.5 s,
// which makes 3 units. The other half of the run must add nothing, and the last frame's delta is
// exactly zero.
TEST_F(AnimatorTest, RootMotionStopsWhenAClipEndsAndScalesWithSpeed) {
    Animator& a = make(ControllerBuilder("c").state("Lunge", 1, false, 1, Vec3(0, 0, 3)).build());
    a.applyRootMotion = true;
    a.speed = 2;
    engine.runFrames(10, 0.1f);  // the clip ends after 0.5 s
    EXPECT_NEAR(a.transform().position().z, 3.0f, 1e-4f);
    EXPECT_EQ(a.deltaPosition(), Vec3(0));
}

// When a component on the same object implements RootMotionHandler, it is called once per frame
// and the Animator leaves the transform alone, even with applyRootMotion on. Moving the object is
// then up to the handler: it gets 10 * 0.1 = 1 unit in total, while the position stays at the
// origin.
TEST_F(AnimatorTest, AHandlerTakesOverRootMotion) {
    Animator& a = make(ControllerBuilder("c").state("Walk", 1, true, 1, Vec3(0, 0, 1)).build());
    MoveRecorder& r = a.gameObject().AddComponent<MoveRecorder>();
    a.applyRootMotion = true;
    engine.runFrames(10, 0.1f);
    EXPECT_EQ(r.calls, 10);
    EXPECT_NEAR(r.total.z, 1.0f, 1e-4f);
    EXPECT_EQ(a.transform().position(), Vec3(0));
}

// --- events ------------------------------------------------------------------

class StepCounter : public Component {
    VH_COMPONENT(StepCounter)
public:
    int steps = 0;
    std::string last;
    // Shares its counter with pickDone, so a test that binds both methods must tell them apart by
    // the foot name.
    void step(const std::string& foot) {
        ++steps;
        last = foot;
    }
    void pickDone() { ++steps; }
};

// Events name their target by strings, so the class and both methods have to be registered before
// a binding can reach them.
VH_REGISTER_COMPONENT(StepCounter) {
    c.method("step", &StepCounter::step);
    c.method("pickDone", &StepCounter::pickDone);
}

// Builds a binding with no argument or one string. An empty arg means "no argument", so this
// helper cannot pass an empty string on purpose.
Binding call(std::string component, std::string method, std::string arg = {}) {
    Binding b;
    b.component = std::move(component);
    b.method = std::move(method);
    if (!arg.empty()) {
        b.args.emplace_back();
        b.args.back().kind = BindingArg::Kind::String;
        b.args.back().s = std::move(arg);
    }
    return b;
}

// The clip lasts 0.5 s, so the event at 0.5 comes 0.25 s into each pass. The marks crossed are
// 0.5, 1.5 and 2.5, one in each run after the first.
TEST_F(AnimatorTest, EventFiresOncePerPassOfItsTime) {
    Animator& a = make(ControllerBuilder("c")
                           .state("Walk", 0.5f, true)
                           .event("Walk", 0.5f, call("StepCounter", "step", "left"))
                           .build());
    StepCounter& s = a.gameObject().AddComponent<StepCounter>();
    engine.runSeconds(0.2);  // normalized 0.4
    EXPECT_EQ(s.steps, 0);
    engine.runSeconds(0.1);  // 0.6
    EXPECT_EQ(s.steps, 1);
    EXPECT_EQ(s.last, "left");
    engine.runSeconds(0.5);  // 1.6: one more pass
    EXPECT_EQ(s.steps, 2);
    // A single frame as long as the whole clip: it goes from 1.6 to 2.6, and the event must be
    // found within the step although no frame lands on it.
    engine.runFrames(1, 0.5f);  // 2.6 in one long frame
    EXPECT_EQ(s.steps, 3);
}

// An event at time 0 has no earlier moment to be crossed from, so starting the state must fire it.
// It must not fire while Idle plays, nor a second time when the 1 s clip runs on to 2 s.
TEST_F(AnimatorTest, EventAtTheStartFiresWhenTheStateStarts) {
    Animator& a = make(ControllerBuilder("c")
                           .state("Idle")
                           .state("Pick", 1, false)
                           .event("Pick", 0, call("StepCounter", "pickDone"))
                           .build());
    StepCounter& s = a.gameObject().AddComponent<StepCounter>();
    engine.runFrames(3);
    EXPECT_EQ(s.steps, 0);
    a.Play("Pick");
    engine.runSeconds(2);
    EXPECT_EQ(s.steps, 1);  // a clip that stops does not come round again
}

// With no component named, the event is sent as a message to the Animator's own object, where
// StepCounter answers to pickDone. With a target set, the call goes to that object instead: "own"
// also has a step method, yet its count stays at 1.
TEST_F(AnimatorTest, EventWithoutComponentIsSentAndOneWithATargetCallsIt) {
    Binding message;
    message.method = "pickDone";
    GameObject& other = engine.createObject("Other");
    StepCounter& far = other.AddComponent<StepCounter>();
    Binding targeted = call("StepCounter", "step", "right");
    targeted.target = &other;
    Animator& a = make(ControllerBuilder("c")
                           .state("Pick", 1, false)
                           .event("Pick", 0.4f, message)
                           .event("Pick", 0.5f, targeted)
                           .build());
    StepCounter& own = a.gameObject().AddComponent<StepCounter>();
    engine.runSeconds(0.6);
    EXPECT_EQ(own.steps, 1);
    EXPECT_EQ(far.steps, 1);
    EXPECT_EQ(far.last, "right");
}

// No StepCounter is added to the object, so the event at 0.1 finds nothing to call. The failure is
// logged, and the clip goes on to 0.2 as if the event had run.
TEST_F(AnimatorTest, EventThatCannotBeCalledLogsAndPlayGoesOn) {
    Animator& a = make(ControllerBuilder("c")
                           .state("Walk", 1, true)
                           .event("Walk", 0.1f, call("StepCounter", "step", "x"))
                           .build());
    engine.runSeconds(0.2);
    EXPECT_TRUE(log.contains("Animator on Hero event StepCounter.step: Hero has no StepCounter"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-3f);
}

// The event calls Play on the Animator that is firing it, so the current state changes in the
// middle of an update. The step must cope with that and leave the machine in B.
TEST_F(AnimatorTest, EventMayPlayAnotherState) {
    Animator& a = make(ControllerBuilder("c")
                           .state("A", 1, false)
                           .state("B")
                           .event("A", 0.5f,
                                  [] {
                                      Binding b;
                                      b.component = "Animator";
                                      b.method = "Play";
                                      b.args.emplace_back();
                                      b.args.back().kind = BindingArg::Kind::String;
                                      b.args.back().s = "B";
                                      return b;
                                  }())
                           .build());
    engine.runSeconds(0.6);
    EXPECT_EQ(stateOf(a), "B");
}

// --- the controller field ----------------------------------------------------

TEST_F(AnimatorTest, ControllerIsFoundByNameAndRebindsWhenItChanges) {
    // The controller field holds only a name, looked up in the engine's library, so both
    // controllers are added first. No frame runs between setting the field and reading the state:
    // asking for the state is enough to bind the new controller.
    auto& lib = engine.system<AnimatorControllerLibrary>();
    ASSERT_TRUE(lib.add(ControllerBuilder("first").state("One").build()));
    ASSERT_TRUE(lib.add(ControllerBuilder("second").state("Two").build()));
    Animator& a = engine.createObject("x").AddComponent<Animator>();
    a.controller = "first";
    EXPECT_EQ(stateOf(a), "One");
    // Gives "first" some elapsed time, so the zero checked below shows that the switch starts the
    // new controller afresh.
    engine.runSeconds(0.5);
    a.controller = "second";
    EXPECT_EQ(stateOf(a), "Two");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, LibraryRefusesAControllerThatDoesNotValidate) {
    auto& lib = engine.system<AnimatorControllerLibrary>();
    // The exit time of 1.0 gives the transition a valid way to fire, which leaves the missing
    // target state as its only fault.
    EXPECT_FALSE(lib.add(
        ControllerBuilder("broken").state("A").transition("A", "Nowhere", {}, 0, 1.0f).build()));
    EXPECT_TRUE(
        log.contains("AnimatorController broken: /layers/0/transitions/0/to: no state named "
                     "\"Nowhere\" in layer \"Base Layer\""));
    // A refused controller is not stored, so a later lookup by its name finds nothing.
    EXPECT_EQ(lib.find("broken"), nullptr);
}

}  // namespace
