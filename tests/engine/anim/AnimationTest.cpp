/*
 * Drives an Animation component through simulated time and checks which clips play, how far they
 * have got and what gets logged. Most tests share a fixture whose engine owns one object with four
 * clips on two layers; the last two build their own objects, to cover set-up through plain fields
 * and calls by method name. The usual path is a Play, CrossFade or PlayQueued call, then a run of
 * the engine for some seconds, then a look at the clip's state. Play, Stop and a zero-length fade
 * show their effect at once, while clip time, fade weights and waiting queue entries move on only
 * as the engine runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace vh;

namespace {

// The kind must be set along with the string, since it tells a reader of the argument which field
// holds the value.
BindingArg text(std::string s) {
    BindingArg a;
    a.kind = BindingArg::Kind::String;
    a.s = std::move(s);
    return a;
}

// "wave" sits on layer 1 and the other clips on the default layer 0, which the layer tests rely
// on. Member order matters: the recorder is built before the engine and destroyed after it, so it
// is there for everything the engine logs, and the player reference can only be bound once the
// engine exists.
class ClipPlayerTest : public ::testing::Test {
protected:
    ClipPlayerTest() : player(engine.createObject("Demon").AddComponent<Animation>()) {
        player.AddClip("idle", 1, WrapMode::Loop);
        player.AddClip("walk", 0.5f, WrapMode::Loop);
        player.AddClip("attack", 1, WrapMode::Once);
        player.AddClip("wave", 2, WrapMode::Once, 1);
    }
    ScopedLogRecorder log;
    Engine engine;
    Animation& player;
};

TEST_F(ClipPlayerTest, OnceClipPlaysForItsLengthThenStopsAndRewinds) {
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.Play("attack"));
    EXPECT_TRUE(player.IsPlaying("attack"));
    engine.runSeconds(0.5);
    EXPECT_NEAR(player.state("attack")->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(player.isPlaying());
    // 0.5 s + 0.55 s = 1.05 s, just past the 1 s length, so the clip has ended by itself.
    engine.runSeconds(0.55);
    EXPECT_FALSE(player.IsPlaying("attack"));
    EXPECT_FALSE(player.isPlaying());
    // The time goes back to 0 instead of resting at the end, so the next Play starts from the
    // beginning.
    EXPECT_FLOAT_EQ(player.state("attack")->time, 0);
}

TEST_F(ClipPlayerTest, LoopKeepsPlayingAndItsTimeGrows) {
    player.Play("walk");
    engine.runSeconds(1.25);
    EXPECT_TRUE(player.IsPlaying("walk"));
    // 1.25 s of a 0.5 s clip is 2.5 passes. The value is not wrapped into 0..1, so its whole part
    // counts finished loops.
    EXPECT_NEAR(player.state("walk")->normalizedTime(), 2.5f, 1e-3f);
}

TEST_F(ClipPlayerTest, ClampForeverHoldsAndKeepsPlaying) {
    // The wrap mode is read from the clip's state, so changing it there before Play overrides the
    // Once given to AddClip.
    player.state("attack")->wrapMode = WrapMode::ClampForever;
    player.Play("attack");
    // Twice the clip's length: under Once it would have stopped after 1 s.
    engine.runSeconds(2);
    EXPECT_TRUE(player.IsPlaying("attack"));
}

TEST_F(ClipPlayerTest, PlayStopsTheOtherClipsOfItsLayerOnly) {
    player.Play("idle");
    player.Play("wave");  // layer 1
    engine.runSeconds(0.3);
    player.Play("walk");
    EXPECT_FALSE(player.IsPlaying("idle"));
    EXPECT_TRUE(player.IsPlaying("walk"));
    EXPECT_TRUE(player.IsPlaying("wave"));
    // The clip pushed out by Play is rewound as well as stopped; otherwise its 0.3 s would still
    // show here.
    EXPECT_FLOAT_EQ(player.state("idle")->time, 0);
    // Playing a clip that plays does not rewind it.
    player.Play("wave");
    EXPECT_NEAR(player.state("wave")->time, 0.3f, 1e-3f);
}

TEST_F(ClipPlayerTest, CrossFadeBlendsOverTheFadeTimeThenStopsTheOldClip) {
    player.Play("idle");
    engine.runFrames(1);
    player.CrossFade("walk", 0.2f);
    EXPECT_TRUE(player.IsPlaying("idle"));
    EXPECT_TRUE(player.IsPlaying("walk"));
    engine.runSeconds(0.1);
    // 0.1 s into a 0.2 s fade is halfway, so the two weights cross at 0.5.
    EXPECT_NEAR(player.state("walk")->weight, 0.5f, 0.02f);
    EXPECT_NEAR(player.state("idle")->weight, 0.5f, 0.02f);
    // 0.22 s in total, past the end of the fade: the old clip is stopped and not merely left at
    // weight 0.
    engine.runSeconds(0.12);
    EXPECT_FALSE(player.IsPlaying("idle"));
    EXPECT_TRUE(player.IsPlaying("walk"));
    EXPECT_FLOAT_EQ(player.state("walk")->weight, 1);
    // Cross-fading to the clip that plays already changes nothing.
    const float t = player.state("walk")->time;
    player.CrossFade("walk", 0.2f);
    engine.runFrames(1);
    EXPECT_GT(player.state("walk")->time, t);
    EXPECT_FLOAT_EQ(player.state("walk")->weight, 1);
}

TEST_F(ClipPlayerTest, CrossFadeWithNoFadeTimeIsPlay) {
    player.Play("idle");
    // A fade time of 0 takes effect inside the call. No frame runs before the checks, so the full
    // weight cannot come from a later update.
    player.CrossFade("walk", 0);
    EXPECT_FALSE(player.IsPlaying("idle"));
    EXPECT_FLOAT_EQ(player.state("walk")->weight, 1);
}

// Traces the hand-over: "attack" is at 0.5 s when "walk" is queued, still playing at 0.95 s, and
// finished at 1.05 s. "walk" has then started, and its small time shows that it began near the end
// of "attack" and not when it was queued.
TEST_F(ClipPlayerTest, PlayQueuedStartsWhenTheLayerIsFree) {
    player.Play("attack");
    engine.runSeconds(0.5);
    EXPECT_TRUE(player.PlayQueued("walk"));
    EXPECT_FALSE(player.IsPlaying("walk"));
    engine.runSeconds(0.45);
    EXPECT_FALSE(player.IsPlaying("walk"));
    engine.runSeconds(0.1);
    EXPECT_FALSE(player.IsPlaying("attack"));
    EXPECT_TRUE(player.IsPlaying("walk"));
    EXPECT_LT(player.state("walk")->time, 0.1f);
}

// A queue waits for its own layer only. "wave" on layer 1 does not hold back "attack" on layer 0,
// but the looping "idle" does, for as long as it plays. After Stop frees the layer, one frame is
// run to let the queued clip start.
TEST_F(ClipPlayerTest, PlayQueuedOnAFreeLayerPlaysAtOnceAndBehindALoopWaits) {
    player.Play("wave");  // another layer
    EXPECT_TRUE(player.PlayQueued("attack"));
    EXPECT_TRUE(player.IsPlaying("attack"));
    engine.runSeconds(1.1);
    player.Play("idle");
    player.PlayQueued("attack");
    engine.runSeconds(3);
    EXPECT_FALSE(player.IsPlaying("attack"));
    player.Stop("idle");
    engine.runFrames(1);
    EXPECT_TRUE(player.IsPlaying("attack"));
}

TEST_F(ClipPlayerTest, StopAllAlsoDropsTheQueue) {
    player.Play("attack");
    player.PlayQueued("walk");
    player.Stop();
    // Long enough for "attack" to have ended and "walk" to have taken over, had the queue survived
    // the Stop.
    engine.runSeconds(2);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, SpeedPerClip) {
    player.state("attack")->speed = 2;
    player.Play("attack");
    // 0.45 s at speed 2 gives 0.9 of the 1 s clip; another 0.1 s takes it to 1.1, past the end.
    engine.runSeconds(0.45);
    EXPECT_NEAR(player.state("attack")->normalizedTime(), 0.9f, 1e-3f);
    engine.runSeconds(0.1);
    EXPECT_FALSE(player.IsPlaying("attack"));
    // The length is that of the clip itself and ignores the speed. An unknown name gives 0 and not
    // an error.
    EXPECT_FLOAT_EQ(player.clipLength("attack"), 1);
    EXPECT_FLOAT_EQ(player.clipLength("nothing"), 0);
    EXPECT_EQ(player.GetClipCount(), 4);
}

// The failed Play has already used up the one report for "jump", so the CrossFade after it fails
// silently. state() returns null for an unknown name, so callers must check before they use it.
TEST_F(ClipPlayerTest, UnknownClipLogsOnceAndPlaysNothing) {
    EXPECT_FALSE(player.Play("jump"));
    EXPECT_FALSE(player.CrossFade("jump"));
    EXPECT_FALSE(player.IsPlaying("jump"));
    EXPECT_EQ(player.state("jump"), nullptr);
    EXPECT_EQ(log.count("Animation on Demon: Play: no clip named \"jump\""), 1);
    EXPECT_EQ(log.count("Animation on Demon: CrossFade: no clip named \"jump\""),
              0);  // once per clip name
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, ScalesWithGameTime) {
    player.Play("attack");
    Time::setTimeScale(0);
    engine.runSeconds(2);
    // With game time stopped the clip still counts as playing, but its time stays at 0.
    EXPECT_TRUE(player.IsPlaying("attack"));
    EXPECT_FLOAT_EQ(player.state("attack")->time, 0);
}

class Footsteps : public Component {
    VH_COMPONENT(Footsteps)
public:
    std::vector<std::string> steps;
    void drawFootprint(const std::string& s) { steps.push_back(s); }
};
// Bindings find the class and the method by these strings, so they must match the names the test
// puts in its Binding.
VH_REGISTER_COMPONENT(Footsteps) { c.method("drawFootprint", &Footsteps::drawFootprint); }

TEST_F(ClipPlayerTest, ClipEventFiresOncePerPass) {
    Footsteps& f = player.gameObject().AddComponent<Footsteps>();
    Binding b;
    b.component = "Footsteps";
    b.method = "drawFootprint";
    b.args.push_back(text("Walking"));
    // The event time is a share of the clip: 0.5 of 0.5 s is 0.25 s. The runs below end at 0.2 s,
    // 0.3 s and 0.8 s, and so cross the marks 0.5 and 1.5 once each.
    player.addEvent("walk", 0.5f, b);
    player.Play("walk");
    engine.runSeconds(0.2);  // 0.4
    EXPECT_TRUE(f.steps.empty());
    engine.runSeconds(0.1);  // 0.6
    EXPECT_EQ(f.steps.size(), 1u);
    engine.runSeconds(0.5);  // 1.6
    ASSERT_EQ(f.steps.size(), 2u);
    EXPECT_EQ(f.steps[1], "Walking");
    player.Stop("walk");
    engine.runSeconds(1);
    EXPECT_EQ(f.steps.size(), 2u);
}

// The three lists are matched by index, and a short list falls back to defaults: "stop" has no
// entry in lengths or loops, so it gets 1 s and Once. The fields are filled before the first
// frame, when the default clip starts.
TEST(ClipPlayer, PlaysItsDefaultClipWhenItFirstRuns) {
    Engine engine;
    GameObject& o = engine.createObject("Fan");
    Animation& a = o.AddComponent<Animation>();
    a.clips = {"spin", "stop"};
    a.lengths = {2};  // "stop" has none: 1 s, with one log line
    a.loops = {true};
    a.clip = "spin";
    ScopedLogRecorder log;
    engine.runFrames(1);
    EXPECT_TRUE(a.IsPlaying("spin"));
    EXPECT_EQ(a.state("spin")->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(a.clipLength("stop"), 1);
    EXPECT_EQ(a.state("stop")->wrapMode, WrapMode::Once);
    EXPECT_TRUE(
        log.contains("Animation on Fan: clip \"stop\" has no valid length; it plays for 1 s"));
}

// Goes through the registry as a binding would, with the method given as a string and the clip
// name packed in a BindingArg.
TEST(ClipPlayer, BoundMethodsPlayByName) {
    Engine engine;
    GameObject& o = engine.createObject("Prop");
    Animation& a = o.AddComponent<Animation>();
    a.AddClip("swing", 1, WrapMode::Loop);
    BindingArg name = text("swing");
    EXPECT_TRUE(ComponentRegistry::call(a, "Play", {name}));
    EXPECT_TRUE(a.IsPlaying("swing"));
    EXPECT_TRUE(ComponentRegistry::call(a, "Stop", {name}));
    EXPECT_FALSE(a.IsPlaying("swing"));
}

}  // namespace
