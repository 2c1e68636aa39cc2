/*
 * Plays a parsed scenario against a game session, one command after another, and stops at the
 * first failure. run() launches the game when a command first needs it and hands each command to
 * step(), which does the simple ones itself and passes the others to the handlers for widgets,
 * inputs, walking, fighting, devices and expectations. They share one contract: false means that
 * the step failed, with the reason in `found`. Steps that take time go through frames(), which
 * also releases tapped keys. The log sink added in the constructor gathers the lines that the log
 * expectations read.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdSystem.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/FieldAccess.h"
#ifdef VH_HAVE_DESKTOP
#include "engine/input/desktop/VirtualStick.h"
#endif

namespace vh::app {

namespace {

// These steps do not launch the game, so a scenario can put the seed, the preferences, the clock
// and the adverts in place before start-up code reads them. An operation not listed here,
// expectations included, triggers the launch.
bool isSetUp(Op op) {
    switch (op) {
        case Op::Seed:
        case Op::PrefsClear:
        case Op::PrefInt:
        case Op::PrefString:
        case Op::Delete:
        case Op::ClockSet:
        case Op::ClockAdvance:
        case Op::Ads:
            return true;
        default:
            return false;
    }
}

// Keeps the type as written, so a literal 3 reaches the field setter as an integer and 3.0, when
// read as a Float, as a floating number.
nlohmann::json asJson(const ScenarioValue& v) {
    switch (v.kind) {
        case ScenarioValue::Kind::Int:
            return v.i;
        case ScenarioValue::Kind::Float:
            return v.f;
        case ScenarioValue::Kind::Bool:
            return v.b;
        case ScenarioValue::Kind::String:
            return v.s;
    }
    return nullptr;
}

}  // namespace

ScenarioRunner::ScenarioRunner(GameSession& session)
    : session_(session), engine_(session.engine()), log_(std::make_shared<RecordingLogSink>()) {
    // Added before the rest of the set-up, so that lines logged from here on, the launch included,
    // are recorded.
    Log::addSink(log_);
    auto net = std::make_unique<ScriptedAdNetwork>();
    // Until an Ads command says otherwise, adverts load with no fill.
    net->setLoadOutcome(ScriptedAdNetwork::Outcome::NoFill);
    // The raw pointer is taken before the move hands ownership to the advert system; ads_ is
    // usable only while that system keeps this network.
    ads_ = net.get();
    engine_.system<AdSystem>().setService(std::move(net));
#ifdef VH_HAVE_DESKTOP
    // Held keys push the on-screen joystick as they do on the desktop.
    auto keys = std::make_shared<VirtualStick>();
    // The lambda shares ownership of the stick, which therefore lives as long as the hook that
    // frames() calls before each frame.
    beforeFrame_ = [this, keys] { keys->update(engine_, Vec2(0)); };
#endif
}

// The log was given a share of the sink, so without this it would go on recording after the runner
// is gone.
ScenarioRunner::~ScenarioRunner() { Log::removeSink(log_); }

// Returns 0 when everything held and 1 otherwise, with the reasons on `err`. Only expectations add
// to the passed count in the loop, so a scenario of actions alone can succeed with 0 passed.
int ScenarioRunner::run(const Scenario& scenario, std::ostream& out, std::ostream& err) {
    int passed = 0;
    std::vector<std::string> faults;
    for (const Command& c : scenario.commands) {
        std::string found;
        if (!launched_ && !isSetUp(c.op)) {
            launched_ = true;
            // A scenario whose first game step is a Load goes straight to that scene instead of
            // through the usual launch. launched_ is set in both cases, so this is decided once
            // per runner.
            if (c.op != Op::Load && !session_.launch(found)) {
                err << "line " << c.line << ": the game could not launch: " << found << "\n";
                err << passed << " passed, 1 failed\n";
                return 1;
            }
        }
        // Must be skipped before step(), where it would fall through to check() and fail as "not
        // an expectation".
        if (c.op == Op::ExpectStopped) continue;  // over the whole log, at the end
        if (!step(c, found)) {
            err << "line " << c.line << ": " << c.text << ": " << found << "\n";
            // Often the cause: a call the game stopped before this step.
            if (!stoppedLines(scenario, false, passed, faults))
                for (const std::string& f : faults) err << "also: " << f << "\n";
            // The failed step is the one failure counted; the "also" lines are only hints to its
            // cause.
            err << passed << " passed, 1 failed\n";
            return 1;
        }
        if (c.isExpectation()) ++passed;
    }
    if (!stoppedLines(scenario, true, passed, faults)) {
        for (const std::string& f : faults) err << f << "\n";
        err << passed << " passed, " << faults.size() << " failed\n";
        return 1;
    }
    out << passed << " passed, 0 failed\n";
    return 0;
}

// Rounds to the nearest frame but gives at least one, so that even the shortest hold is seen by
// the game. With a frame time of 0.02, 0.4 s would be 20 frames, while 0.005 s would round to 0
// and be raised to 1.
long long ScenarioRunner::heldFrames(double seconds) {
    return std::max(1LL, std::llround(seconds / GameSession::kFrameTime));
}

void ScenarioRunner::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        if (beforeFrame_) beforeFrame_();
        session_.frame();
        // Released after the frame, not before, so the game sees a tapped key down for one frame:
        // over three frames it is down in the first and up in the other two. A count of 0 plays
        // nothing and leaves it pressed.
        if (!keysDown_.empty()) {
            auto& input = engine_.system<InputSystem>();
            for (const std::string& k : keysDown_) input.releaseKey(k);
            keysDown_.clear();
        }
    }
}

// Resolves the path anew on each call, so no object pointer is kept from one step to the next
// while scenes load and objects come and go.
GameObject* ScenarioRunner::object(const ObjectPath& path, std::string& found) {
    return path.resolve(engine_, found);
}

Component* ScenarioRunner::componentOf(const Command& c, GameObject& o, std::string& found) {
    Component* comp = o.componentByClass(c.component);
    if (!comp) found = o.name + " has no " + c.component;
    return comp;
}

bool ScenarioRunner::step(const Command& c, std::string& found) {
    auto& prefs = engine_.system<Preferences>();
    switch (c.op) {
        case Op::Seed:
            Random::seed(static_cast<std::uint64_t>(c.count));
            return true;
        case Op::PrefsClear:
            prefs.clear();
            return true;
        case Op::PrefInt:
            prefs.setInt(c.name, static_cast<int>(c.value.i));
            return true;
        case Op::PrefString:
            prefs.setString(c.name, c.value.s);
            return true;
        case Op::Delete:
            prefs.remove(c.name);
            return true;
        case Op::Load:
            return session_.loadScene(c.name, found);
        case Op::Frames:
            frames(c.count);
            return true;
        // There is no minimum of one frame as in heldFrames(): a run shorter than half a frame
        // plays none.
        case Op::Run:
            // Real seconds at the fixed frame rate: the time scale does not stretch them.
            frames(std::llround(c.number / GameSession::kFrameTime));
            return true;
        case Op::Call: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            Component* comp = componentOf(c, *o, found);
            if (!comp) return false;
            CallArgs args;
            if (c.hasArg) {
                BindingArg a;
                const MethodInfo* m =
                    ComponentRegistry::instance().findMethod(c.component, c.member);
                a.kind = m->params[0];
                // The kind declared by the method decides the conversion, not the kind of the
                // literal. For an Int parameter true becomes 1 and 2.9 is cut to 2.
                switch (a.kind) {
                    case BindingArg::Kind::Object: {
                        GameObject* arg = object(c.path2, found);
                        if (!arg) return false;
                        a.object = arg;
                        break;
                    }
                    case BindingArg::Kind::String:
                        a.s = c.value.s;
                        break;
                    case BindingArg::Kind::Int:
                        a.i = c.value.kind == ScenarioValue::Kind::Bool ? (c.value.b ? 1 : 0)
                              : c.value.kind == ScenarioValue::Kind::Float
                                  ? static_cast<int>(c.value.f)
                                  : static_cast<int>(c.value.i);
                        break;
                    case BindingArg::Kind::Float:
                        a.f = c.value.kind == ScenarioValue::Kind::Float
                                  ? static_cast<float>(c.value.f)
                                  : static_cast<float>(c.value.i);
                        break;
                }
                args.push_back(std::move(a));
            }
            if (!ComponentRegistry::call(*comp, c.member, args)) {
                found = "the call did not fit " + c.component + "." + c.member;
                return false;
            }
            return true;
        }
        case Op::Move: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            o->transform().setPosition(c.vec);
            return true;
        }
        case Op::MoveToPath: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            GameObject* to = object(c.path2, found);
            if (!to) return false;
            // Copies the position as it is now; the object does not follow the target afterwards.
            o->transform().setPosition(to->transform().position());
            return true;
        }
        case Op::Activate:
        case Op::Deactivate: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            o->SetActive(c.op == Op::Activate);
            return true;
        }
        case Op::Set: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            Component* comp = componentOf(c, *o, found);
            if (!comp) return false;
            if (!FieldAccess::set(*comp, c.member, asJson(c.value), found)) return false;
            return true;
        }
        case Op::Press:
        case Op::ExpectText:
        case Op::ExpectInteractable:
        case Op::ExpectFill:
        case Op::ExpectSprite:
            return widget(c, found);
        case Op::Hold:
        case Op::Stick:
        case Op::Touch:
            return inputs(c, found);
        case Op::Walk:
            return walk(c, found);
        case Op::Fight:
            return fight(c, found);
        case Op::Key:
        case Op::Ads:
        case Op::AdClose:
        case Op::AdReward:
        case Op::ClockSet:
        case Op::ClockAdvance:
        case Op::ExpectSound:
            return device(c, found);
        // The remaining expectations end up here. An operation added without a case of its own
        // does too, and fails there unless check() knows it.
        default:
            return check(c, found);
    }
}

}  // namespace vh::app
