// The expectations on the store, the scenes, objects, fields, shared state and the log.
#include <climits>
#include <cmath>

#include "app/ScenarioRunner.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/FieldAccess.h"
#include "engine/scene_data/JsonValues.h"

namespace vh::app {

namespace {

// The margin is absolute and inclusive: a wanted 0.5 accepts 0.4995 but not 0.502. It also lets a
// float holding 0.1 equal the 0.1 of the scenario, which is read as a double.
constexpr double kTolerance = 0.001;

// How the store holds a key: absent, 5 or "text".
std::string stored(const Preferences& prefs, const std::string& key) {
    if (!prefs.has(key)) return "absent";
    // Two reads with different defaults tell an int entry from the rest: equal answers mean that
    // the number came from the store and not from the default. One read could not tell a stored
    // INT_MIN from a fallback.
    if (prefs.getInt(key, INT_MIN) == prefs.getInt(key, INT_MAX))
        return std::to_string(prefs.getInt(key));
    return "\"" + prefs.getString(key) + "\"";
}

// Numbers compare within the tolerance, an enum or reference by the name written.
bool matches(const nlohmann::json& have, const ScenarioValue& want) {
    using K = ScenarioValue::Kind;
    // A bool answers only to a bool literal, so a written 1 does not match true.
    if (have.is_boolean()) return want.kind == K::Bool && have.get<bool>() == want.b;
    if (have.is_number()) {
        if (want.kind != K::Int && want.kind != K::Float) return false;
        const double w = want.kind == K::Int ? static_cast<double>(want.i) : want.f;
        // Two integers compare exactly, with no detour through double that could round large ones.
        // The tolerance applies as soon as one side is a fraction: a field of 3.0005 matches a
        // written 3.
        if (have.is_number_integer() && want.kind == K::Int) return have.get<long long>() == want.i;
        return std::fabs(have.get<double>() - w) <= kTolerance;
    }
    if (have.is_string()) {
        if (want.kind != K::String) return false;
        const std::string s = have.get<std::string>();
        if (s == want.s) return true;
        // A reference "Root/Child" also answers to its object's name.
        auto slash = s.rfind('/');
        // Only the last part of the path counts: "A/B/C" answers to "C" or to the whole text, but
        // not to "B/C".
        return slash != std::string::npos && s.substr(slash + 1) == want.s;
    }
    // A null value can be expected either as the text "null" or as an empty text; no other literal
    // matches it.
    if (have.is_null()) return want.kind == K::String && (want.s == "null" || want.s.empty());
    return false;
}

// Turns whichever alternative the variant holds into JSON of the corresponding type, so that
// shared state is compared by the same matches() rules as fields.
nlohmann::json fromStatic(const StaticValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

// Fills `found` whether or not the expectation holds, since run() prints it only on failure.
// Nothing here plays a frame, so an expectation sees the game just as the previous step left it.
bool ScenarioRunner::check(const Command& c, std::string& found) {
    auto& prefs = engine_.system<Preferences>();
    switch (c.op) {
        case Op::ExpectPrefInt:
            found = "found " + stored(prefs, c.name);
            // Comparing the shown texts checks type and value at once: an int 5 is shown as 5, a
            // string as "5" in quotes and a missing key as absent, so only the int can match.
            return found == "found " + std::to_string(c.value.i);
        case Op::ExpectPrefString:
            found = "found " + stored(prefs, c.name);
            // An absent key fails even when the wanted text is empty, and an int entry fails
            // whatever getString() would give for it.
            return prefs.has(c.name) &&
                   prefs.getInt(c.name, INT_MIN) != prefs.getInt(c.name, INT_MAX) &&
                   prefs.getString(c.name) == c.value.s;
        case Op::ExpectAbsent:
            found = "found " + stored(prefs, c.name);
            return !prefs.has(c.name);
        case Op::ExpectScene: {
            const std::string& active = engine_.scenes().activeSceneName();
            found = "the active scene is \"" + active + "\"";
            return active == c.name;
        }
        case Op::ExpectActive:
        case Op::ExpectInactive: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            const bool active = o->activeInHierarchy();
            // Tells an object switched off itself from one whose own flag is on but which a parent
            // keeps inactive.
            found = o->name + (active            ? " is active"
                               : o->activeSelf() ? " is inactive in its hierarchy"
                                                 : " is inactive");
            return active == (c.op == Op::ExpectActive);
        }
        case Op::ExpectLog:
        case Op::ExpectNoLog: {
            // Counts over what the sink has recorded so far, not just since the previous step, so
            // a line from an earlier step can satisfy or break the expectation.
            const int n = log_->count(c.value.s);
            found = n == 0 ? "no such log line"
                           : "the line was written " + std::to_string(n) + " time(s)";
            if (n == 0 && !log_->lines().empty())
                found += "; the last line was \"" + log_->lines().back() + "\"";
            return (n > 0) == (c.op == Op::ExpectLog);
        }
        case Op::ExpectTimescale: {
            const float scale = engine_.time().timeScale;
            found = "the time scale is " + std::to_string(scale);
            return std::fabs(scale - c.number) <= kTolerance;
        }
        case Op::ExpectField: {
            GameObject* o = object(c.path, found);
            if (!o) return false;
            Component* comp = componentOf(c, *o, found);
            if (!comp) return false;
            auto have = FieldAccess::get(*comp, c.member);
            if (!have) {
                found = c.component + " has no field " + c.member;
                return false;
            }
            // The default of -1 means that the whole field is compared. It must be ruled out
            // before the cast below, where a negative index would become a huge size.
            if (c.element >= 0) {
                if (!have->is_array()) {
                    found = c.component + "." + c.member + " is not an array: found " +
                            jsonvalue::shown(*have);
                    return false;
                }
                if (static_cast<std::size_t>(c.element) >= have->size()) {
                    found = c.component + "." + c.member + " has " + std::to_string(have->size()) +
                            " element(s)";
                    return false;
                }
                // The element takes the array's place, so the message and the comparison below
                // deal with it alone.
                have = (*have)[static_cast<std::size_t>(c.element)];
            }
            found = "found " + jsonvalue::shown(*have);
            return matches(*have, c.value);
        }
        case Op::ExpectStatic: {
            auto have = StaticState::instance().get(c.name);
            if (!have) {
                found = "no shared state is published as " + c.name;
                return false;
            }
            const nlohmann::json j = fromStatic(*have);
            found = "found " + jsonvalue::shown(j);
            return matches(j, c.value);
        }
        default:
            found = "not an expectation";
            return false;
    }
}

}  // namespace vh::app
