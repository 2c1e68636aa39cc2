/*
 * Checks coroutines and delayed calls run by the engine's scheduler on behalf of a component.
 * Waiter supplies small routines that note their progress in steps, and the tests start them, run
 * frames of 0.1 s and compare the notes. A routine runs up to its first wait inside StartCoroutine
 * and goes on from later frames. It ends early when it is stopped by name, when its owner is
 * switched off or destroyed, or when it reaches through an empty reference.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

using namespace vh;

namespace {

class Waiter : public Component {
    VH_COMPONENT(Waiter)
public:
    std::vector<std::string> steps;
    // No test sets this, so breaks() fails when it reaches through it.
    Ref<GameObject> missing;

    Routine gameWait(double s) {
        steps.push_back("begin");
        co_await seconds(s);
        steps.push_back("after");
    }
    Routine realWait(double s) {
        co_await realtime(s);
        steps.push_back("real");
    }
    Routine child() {
        steps.push_back("child");
        co_await seconds(1);
        steps.push_back("child done");
    }
    Routine parent() {
        // Starts the child and holds the parent until the child has finished.
        co_await child();
        steps.push_back("parent done");
    }
    Routine instantChild() {
        steps.push_back("instant");
        // Ends without waiting, yet co_return is needed to make the function a coroutine.
        co_return;
    }
    Routine parentOfInstant() {
        co_await instantChild();
        steps.push_back("parent goes on");
    }
    Routine breaks() {
        steps.push_back("one");
        co_await next_frame();
        missing->SetActive(false);
        steps.push_back("never");
    }
    Routine stopsItself() {
        steps.push_back("a");
        // Matches the name the test starts the routine under. The stop does not cut off the
        // running code; it takes effect when the routine next waits.
        StopCoroutine("self");
        co_await next_frame();
        steps.push_back("b");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine, because members are initialised in order of declaration and this one
    // is made from the engine.
    Waiter& w = engine.createObject("w").AddComponent<Waiter>();
    static constexpr float dt = 0.1f;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesAfterGameTime) {
    w.StartCoroutine(w.gameWait(0.25));
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));
    // Two frames give 0.2 s, short of the 0.25 s wait; the third brings 0.3 s and ends it.
    engine.runFrames(2, dt);
    EXPECT_EQ(w.steps.size(), 1u);
    engine.frame(dt);
    EXPECT_EQ(w.steps.back(), "after");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotZeroWaitsOrRealTime) {
    Time::setTimeScale(0);
    w.StartCoroutine(w.gameWait(0.5));
    w.StartCoroutine(w.realWait(0.15));
    // One second of real time passes but no game time, so the 0.15 s real wait ends and the 0.5 s
    // game wait does not.
    engine.runFrames(10, dt);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "after"), 0);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "real"), 1);

    Waiter& z = engine.createObject("z").AddComponent<Waiter>();
    z.StartCoroutine(z.gameWait(0));
    EXPECT_EQ(z.steps.size(), 1u);  // a zero wait never ends in the frame it began
    engine.frame(dt);
    EXPECT_EQ(z.steps.back(), "after");
}

TEST_F(RoutineTest, StopsWhenOwnerIsDestroyedOrDeactivated) {
    w.StartCoroutine(w.gameWait(0.05), "wait");
    EXPECT_TRUE(w.isRoutineRunning("wait"));
    w.gameObject().SetActive(false);
    EXPECT_FALSE(w.isRoutineRunning("wait"));
    w.gameObject().SetActive(true);
    // Switching the owner back on does not revive the routine, so "after" stays missing although
    // 0.3 s pass.
    engine.runFrames(3, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));

    Waiter& other = engine.createObject("o").AddComponent<Waiter>();
    other.StartCoroutine(other.gameWait(0.05));
    engine.Destroy(other.gameObject());
    engine.runFrames(3, dt);
    // Zero shows that the scheduler has let go of both routines, the stopped one and the one whose
    // owner was destroyed.
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
    w.StartCoroutine(w.gameWait(0.05), "a");
    w.StartCoroutine(w.realWait(0.05), "b");
    w.StopCoroutine("a");
    engine.runFrames(2, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
    w.StartCoroutine(w.parent());
    // Nine frames are about 0.9 s of the child's 1 s wait, and two more take it past the end.
    // Staying clear of exactly ten avoids a result that hangs on rounding.
    engine.runFrames(9, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"child"}));
    engine.runFrames(2, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"child", "child done", "parent done"}));

    w.steps.clear();
    w.StartCoroutine(w.parentOfInstant());
    // No frame is run here: a child that never waits lets its parent go on within StartCoroutine.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"instant", "parent goes on"}));
}

TEST_F(RoutineTest, MissingReferenceEndsTheRoutineWithOneLogLine) {
    ScopedLogRecorder log;
    w.StartCoroutine(w.breaks(), "breaks");
    engine.runFrames(3, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"one"}));
    // Three frames but one line: a routine that failed is dropped, not tried again as Update would
    // be.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("w/Waiter.breaks"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    w.StartCoroutine(w.stopsItself(), "self");
    engine.runFrames(2, dt);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"a"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, ScheduledCallsWaitInGameTimeAndCanBeCancelled) {
    int fired = 0;
    w.Invoke(
        0.3f, [&] { ++fired; }, "later");
    // Adds 100 so that a call which ran in spite of being cancelled would be plain in the final
    // count.
    InvokeId cancelled = w.Invoke(0.1f, [&] { fired += 100; });
    w.CancelInvoke(cancelled);
    EXPECT_TRUE(w.IsInvoking("later"));
    Time::setTimeScale(0);
    engine.runFrames(10, dt);
    EXPECT_EQ(fired, 0);
    Time::setTimeScale(1);
    // The frames at time scale zero did not count, so the full 0.3 s is still to run and four
    // frames cover it.
    engine.runFrames(4, dt);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(w.IsInvoking("later"));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool ready = false;
    int resumed = 0;
    // The coroutine uses the captures through the lambda object, so r and the two variables have
    // to live as long as the routine runs.
    auto r = [&]() -> Routine {
        co_await wait_until([&] { return ready; });
        ++resumed;
    };
    w.StartCoroutine(r());
    engine.runFrames(3, dt);
    EXPECT_EQ(resumed, 0);
    ready = true;
    engine.frame(dt);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
