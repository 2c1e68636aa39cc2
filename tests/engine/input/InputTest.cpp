/*
 * Feeds key, touch, mouse and axis events straight into the engine's InputSystem and checks what
 * comes back through it and through Input's static calls. Running a frame first lets components
 * see the pending state in Update, then ages it: a down or up edge goes away, a new touch becomes
 * stationary and an ended one is dropped. Reads made before the frame still see the fresh edge, so
 * the order of event, read and frame in each test is part of what it checks. Key edges are read
 * from inside Update by a watching component, the rest mostly between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace vh {
namespace {

// Records what a component sees of the Escape key in each frame's Update.
class EscapeWatcher : public Component {
    VH_COMPONENT(EscapeWatcher)
public:
    // One string per Update, with D for down, H for held and U for up, and '-' for each that reads
    // false; the first frame of a press is "DH-".
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        // The three reads name the key in three ways, by enum, by string and by kBackKey; the
        // expected strings hold only if all of them mean Escape.
        s += Input::GetKeyDown(KeyCode::Escape) ? 'D' : '-';
        s += Input::GetKey("Escape") ? 'H' : '-';
        s += Input::GetKeyUp(kBackKey) ? 'U' : '-';
        frames.push_back(s);
    }
};

struct InputFixture : ::testing::Test {
    Engine engine;
    // Both references are initialised from the engine, so it has to be declared before them.
    InputSystem& input = engine.system<InputSystem>();
    EscapeWatcher& watcher = engine.createObject("watcher").AddComponent<EscapeWatcher>();
};

TEST_F(InputFixture, KeyDownLastsExactlyOneFrameAndHeldSpansFrames) {
    input.pressKey(KeyCode::Escape);
    engine.runFrames(3);
    input.releaseKey(KeyCode::Escape);
    engine.runFrames(2);
    // The press comes before frame 1 and the release before frame 4, so the up edge shows in frame
    // 4 with held already false, and frame 5 reads nothing.
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(InputFixture, PressAndReleaseBetweenFramesStillShowsBothEdges) {
    input.pressKey("escape");
    // The release is spelled in another case than the press, and must still find the same key.
    // Held is false by the time Update runs, yet neither edge may be lost.
    input.releaseKey("Escape");
    engine.runFrames(2);
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"D-U", "---"}));
}

TEST_F(InputFixture, RepeatedPressWhileHeldIsNoNewDown) {
    input.pressKey(KeyCode::Escape);
    engine.frame(1 / 60.f);
    input.pressKey(KeyCode::Escape);  // key repeat from the window
    engine.frame(1 / 60.f);
    EXPECT_EQ(watcher.frames, (std::vector<std::string>{"DH-", "-H-"}));
}

TEST_F(InputFixture, UnknownKeyNamesLogOnceAndReadFalse) {
    ScopedLogRecorder log;
    EXPECT_FALSE(input.pressKey("Hyper"));
    // The refused press logs at once, while the two reads of "Banana" below share a single
    // message.
    EXPECT_EQ(log.count("Input: \"Hyper\" is not a key; nothing pressed"), 1);
    EXPECT_FALSE(Input::GetKey("Banana"));
    EXPECT_FALSE(Input::GetKeyDown("Banana"));
    EXPECT_EQ(log.count("Input: \"Banana\" is not a key; it reads as not pressed"), 1);
}

TEST(KeyCode, NamesAndAliases) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"Escape", KeyCode::Escape}, {"esc", KeyCode::Escape},
        {"F", KeyCode::F},           {"f", KeyCode::F},
        {"F1", KeyCode::F1},         {"F12", KeyCode::F12},
        {"M", KeyCode::M},           {"P", KeyCode::P},
        {"0", KeyCode::Alpha0},      {"Alpha9", KeyCode::Alpha9},
        {"Enter", KeyCode::Return},  {"Space", KeyCode::Space},
        {"Up", KeyCode::UpArrow},    {"LeftShift", KeyCode::LeftShift},
        {"Tab", KeyCode::Tab},
    };
    for (auto& [name, key] : cases) {
        EXPECT_EQ(keyFromName(name), key) << name;
        // The way back goes through the key's own name, so an alias such as "esc" must lead to a
        // name that gives Escape again.
        EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
    }
    EXPECT_FALSE(keyFromName("F13"));
    EXPECT_FALSE(keyFromName(""));
}

TEST_F(InputFixture, KeyboardAxesCombineWithOtherSourcesAndClamp) {
    input.pressKey(KeyCode::D);
    engine.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    input.pressKey(KeyCode::LeftArrow);  // both ways cancel
    // Axes follow the keys at once, with no frame in between: D gives +1 and LeftArrow -1, which
    // sum to 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    input.releaseKey(KeyCode::D);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    input.setAxisSource("Horizontal", "pad", 0.4f);
    // Sources add up rather than the strongest winning: -1 from the key still held plus 0.4 from
    // the pad.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    input.setAxisSource("Vertical", "pad", 0.7f);
    input.pressKey(KeyCode::W);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);  // clamped
    // Both sources have to go for the axis to rest; the pad's 0.7 would otherwise remain after W
    // is released.
    input.clearAxisSource("Vertical", "pad");
    input.releaseKey(KeyCode::W);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);

    ScopedLogRecorder log;
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0);
    EXPECT_EQ(log.count("Input: no axis named \"Sideways\"; it reads 0"), 1);
}

TEST_F(InputFixture, TouchPhasesFollowFrames) {
    std::vector<std::string> seen;
    auto phases = [&] {
        std::string s;
        for (const Touch& t : input.touches())
            s += std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + " ";
        seen.push_back(s);
    };
    input.beginTouch(3, {10, 10});
    engine.frame(1 /
                 60.f);  // phases are read between frames: after frame 1 Began became Stationary
    phases();
    input.moveTouch(3, {20, 15});
    EXPECT_EQ(input.touch(3)->phase, TouchPhase::Moved);
    // The delta is the new position less the old: (20, 15) - (10, 10).
    EXPECT_EQ(input.touch(3)->deltaPosition, Vec2(10, 5));
    engine.frame(1 / 60.f);
    input.endTouch(3);
    // An ended touch stays readable until the next frame has run, so that components get to see
    // its end.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.frame(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 0);
    // One entry for finger 3 in phase 2, the number of Stationary.
    EXPECT_EQ(seen, (std::vector<std::string>{"3:2 "}));

    // A tap that begins and ends between two frames is seen as Began, then Ended.
    input.beginTouch(4, {1, 1});
    input.endTouch(4);
    // The end waits behind the beginning: Began is kept for one whole frame, and the touch goes
    // only after a further frame as Ended.
    EXPECT_EQ(input.touch(4)->phase, TouchPhase::Began);
    engine.frame(1 / 60.f);
    EXPECT_EQ(input.touch(4)->phase, TouchPhase::Ended);
    engine.frame(1 / 60.f);
    EXPECT_EQ(input.touch(4), nullptr);
    // An index past the last touch gives a touch with finger -1, whereas looking up a finger that
    // is gone gives null.
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
}

TEST_F(InputFixture, TheMouseIsATouch) {
    input.pressMouseButton(0, {100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    engine.frame(1 / 60.f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    input.moveMouse({110, 200});
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 200));
    EXPECT_EQ(Input::mousePosition(), Vec2(110, 200));
    input.releaseMouseButton(0, {110, 200});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    input.pressMouseButton(1, {0, 0});  // other buttons are no touches
    engine.frame(1 / 60.f);
    // The left button's touch has left after its Ended frame, and button 1, though pressed, has
    // not added one.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputFixture, ReleaseAllEndsEverything) {
    input.pressKey(KeyCode::W);
    input.beginTouch(1, {5, 5});
    engine.frame(1 / 60.f);
    input.releaseAll();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // Keys let go this way still get their up edge, but touches are Canceled, not Ended, so a
    // reader can tell them from a finger lifted.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace vh
