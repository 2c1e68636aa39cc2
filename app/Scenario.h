#pragma once
// A scenario file read into commands, one a line ('#' at the start of a word
// begins a comment). Every line is checked before anything runs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "engine/core/Math.h"

namespace vh::app {

// A literal of a scenario line: 3, -2.5, true, "text".
struct ScenarioValue {
    enum class Kind { Int, Float, Bool, String } kind = Kind::Int;
    long long i = 0;
    double f = 0;
    bool b = false;
    std::string s;
    std::string shown() const;
};

enum class Op {
    Seed,
    PrefsClear,
    PrefInt,
    PrefString,
    Delete,
    Load,
    Frames,
    Run,
    Press,
    Call,
    Key,
    Move,
    MoveToPath,
    Activate,
    Deactivate,
    Ads,
    AdClose,
    AdReward,
    ClockSet,
    ClockAdvance,
    Set,
    Hold,
    Stick,
    Walk,
    Fight,
    Touch,  // a person's inputs over time
    ExpectPrefInt,
    ExpectPrefString,
    ExpectAbsent,
    ExpectScene,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectLog,
    ExpectNoLog,
    ExpectSound,
    ExpectTimescale,
    ExpectInteractable,
    ExpectFill,
    ExpectSprite,
    ExpectField,
    ExpectStatic,
    ExpectStopped  // checked at the end of the run, over the whole log
};

struct Command {
    Op op = Op::Frames;
    int line = 0;
    std::string text;  // the line as written, for messages
    ObjectPath path, path2;
    std::string name;       // key, scene, clip, key name, static member, ads mode
    std::string component;  // COMPONENT of COMPONENT.METHOD / COMPONENT.FIELD
    std::string member;     // METHOD or FIELD
    int element = -1;       // expect field: FIELD[N], an element of an array
    std::string argToken;   // call's optional argument as written
    bool hasArg = false;
    ScenarioValue value;
    double number = 0;
    long long count = 0;
    Vec3 vec{0};
    Vec2 point{0};                  // stick's deflection, touch's screen point
    std::vector<ObjectPath> route;  // walk's points, in turn
    double within = 1.0;            // walk, fight: how near counts as there (ground plane)
    double timeout = 30;            // walk, fight: seconds of game frames before it fails
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    bool isExpectation() const { return op >= Op::ExpectPrefInt; }
};

struct Scenario {
    std::vector<Command> commands;

    // False with one "line N: reason" per malformed line in `errors`.
    static bool parse(const std::string& text, Scenario& out, std::vector<std::string>& errors);
};

}  // namespace vh::app
