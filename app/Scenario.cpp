/*
 * Turns scenario text into a list of checked commands, at most one per line. A line is split into
 * tokens, and LineParser chooses a branch by the first word and fills in a Command. A problem is
 * thrown as Malformed and caught line by line in Scenario::parse, which records it and goes on, so
 * one pass reports the bad lines together. Classes, methods, keys and the fields of components are
 * looked up here, but whether an object exists is left to the run.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Reflection.h"
#include "engine/input/KeyCode.h"
#include "engine/scene_data/FieldAccess.h"

namespace vh::app {

namespace {

// The text has its quotes and escapes already removed, so the flag is what tells the string "true"
// from the word true.
struct Token {
    std::string text;
    bool quoted = false;
};

// Holds the reason alone; the catch in Scenario::parse adds the line number and the line itself.
struct Malformed {
    std::string reason;
};

// Gives an empty list for a blank or comment line. A carriage return counts as a space, so files
// with CRLF line ends read the same.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // "Door#2" therefore stays one token with its child index, while in "Door #2" the index is
        // dropped as a comment.
        if (c == '#') break;  // a comment: '#' where a word begins
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // The escaped character is added without being looked at again, which is how a
                // quote gets into a string without closing it. Other escapes, such as \n, are
                // refused.
                if (d == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw Malformed{"only \\\" and \\\\ may follow a backslash in a string"};
                    d = line[i++];
                }
                t.text += d;
            }
            if (!closed) throw Malformed{"a string is not closed"};
            // Without this test "a"b would quietly become two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                throw Malformed{"a string must be followed by a space"};
        } else {
            // A quote inside a bare word is an ordinary character: ab"c is one unquoted token.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The whole text has to be used up, and a number too large for long long fails rather than
// wrapping.
bool integer(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars accepts "inf" and "nan", which the isfinite test turns away. Exponents are allowed,
// so "1e3" is 1000.
bool real(const std::string& s, double& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The order of the tests decides the kind: 3 is an Int, 3.0 a Float and "3" in quotes a String. A
// whole number too large for long long falls through to real and becomes a Float.
ScenarioValue value(const Token& t) {
    ScenarioValue v;
    if (t.quoted) {
        v.kind = ScenarioValue::Kind::String;
        v.s = t.text;
    } else if (t.text == "true" || t.text == "false") {
        v.kind = ScenarioValue::Kind::Bool;
        v.b = t.text == "true";
    } else if (integer(t.text, v.i)) {
        v.kind = ScenarioValue::Kind::Int;
    } else if (real(t.text, v.f)) {
        v.kind = ScenarioValue::Kind::Float;
    } else {
        throw Malformed{"expected a number, true, false or a \"string\", found " + t.text};
    }
    return v;
}

// Parses one line and writes straight into the caller's Command. When an exception leaves parse,
// that Command may be half filled, and it must not be used.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, Command& c) : t_(std::move(tokens)), c_(c) {}

    // Each branch settles the number of words before it reads its arguments, because readers such
    // as plain and numberAt index the tokens without a bounds test.
    void parse() {
        const std::string& w = word(0);
        if (w == "seed") {
            arity(2);
            c_.op = Op::Seed;
            c_.count = count(1, "a seed");
        } else if (w == "prefs") {
            arity(2);
            if (word(1) != "clear") throw Malformed{"expected \"prefs clear\""};
            c_.op = Op::PrefsClear;
        } else if (w == "pref") {
            arity(4);
            c_.name = plain(1, "a KEY");
            if (word(2) != "=") throw Malformed{"expected pref KEY = VALUE"};
            storeValue(3, Op::PrefInt, Op::PrefString);
        } else if (w == "delete") {
            arity(2);
            c_.op = Op::Delete;
            c_.name = plain(1, "a KEY");
        } else if (w == "load") {
            arity(2);
            c_.op = Op::Load;
            c_.name = plain(1, "a scene name");
        } else if (w == "frames") {
            arity(2);
            c_.op = Op::Frames;
            c_.count = count(1, "a number of frames");
        } else if (w == "run") {
            arity(2);
            c_.op = Op::Run;
            c_.number = seconds(1);
        } else if (w == "press") {
            arity(2);
            c_.op = Op::Press;
            path(1, c_.path);
        } else if (w == "call") {
            if (t_.size() != 3 && t_.size() != 4)
                throw Malformed{"expected call PATH COMPONENT.METHOD [ARG]"};
            c_.op = Op::Call;
            path(1, c_.path);
            dotted(2, c_.component, c_.member);
            // The registered method decides how the argument is read: an Object parameter takes a
            // PATH, other kinds take a value. It has to be found before the argument is looked at.
            const MethodInfo* m = ComponentRegistry::instance().findMethod(c_.component, c_.member);
            if (!m) throw Malformed{c_.component + " has no bindable method \"" + c_.member + "\""};
            c_.hasArg = t_.size() == 4;
            // Only methods with no parameter or one can be called, and the line must give exactly
            // that many.
            if (m->params.size() != (c_.hasArg ? 1u : 0u))
                throw Malformed{c_.component + "." + c_.member + " takes " +
                                std::to_string(m->params.size()) + " argument(s)"};
            if (c_.hasArg) {
                c_.argToken = t_[3].text;
                if (m->params[0] == BindingArg::Kind::Object) {
                    path(3, c_.path2);
                } else {
                    c_.value = value(t_[3]);
                    checkArgKind(m->params[0]);
                }
            }
        } else if (w == "key") {
            arity(2);
            c_.op = Op::Key;
            c_.name = keyName(1);
        } else if (w == "hold") {
            arity(3);
            c_.op = Op::Hold;
            c_.name = keyName(1);
            c_.number = duration(2);
        } else if (w == "stick") {
            arity(4);
            c_.op = Op::Stick;
            c_.point = Vec2(deflection(1), deflection(2));
            c_.number = duration(3);
        } else if (w == "touch") {
            if (t_.size() != 3 && t_.size() != 4) throw Malformed{"expected touch X Y [SECONDS]"};
            c_.op = Op::Touch;
            c_.point = Vec2(screenCoordinate(1), screenCoordinate(2));
            c_.number = t_.size() == 4 ? duration(3) : 0;  // 0: for one frame
        } else if (w == "walk") {
            walk();
        } else if (w == "fight") {
            fight();
        } else if (w == "move") {
            // The two forms differ in length: "move A to B" has four words and "move A 1 2 3" has
            // five. A line that fits neither goes on to the five-word form and gets its errors.
            if (t_.size() == 4 && word(2) == "to") {
                c_.op = Op::MoveToPath;
                path(1, c_.path);
                path(3, c_.path2);
                return;
            }
            arity(5);
            c_.op = Op::Move;
            path(1, c_.path);
            c_.vec = Vec3(coordinate(2), coordinate(3), coordinate(4));
        } else if (w == "activate" || w == "deactivate") {
            arity(2);
            c_.op = w == "activate" ? Op::Activate : Op::Deactivate;
            path(1, c_.path);
        } else if (w == "ads") {
            arity(2);
            c_.op = Op::Ads;
            c_.name = word(1);
            if (c_.name != "ready" && c_.name != "none" && c_.name != "fail")
                throw Malformed{"expected ads ready, ads none or ads fail"};
        } else if (w == "ad") {
            arity(2);
            if (word(1) == "close")
                c_.op = Op::AdClose;
            else if (word(1) == "reward")
                c_.op = Op::AdReward;
            else
                throw Malformed{"expected ad close or ad reward"};
        } else if (w == "clock") {
            arity(2);
            clock(t_[1]);
        } else if (w == "set") {
            arity(5);
            c_.op = Op::Set;
            path(1, c_.path);
            // Called without the element flag, so a name with [N] is refused here, unlike in
            // expect field.
            field(2);
            if (word(3) != "=") throw Malformed{"expected set PATH COMPONENT.FIELD = VALUE"};
            c_.value = value(t_[4]);
        } else if (w == "expect") {
            expect();
        } else {
            throw Malformed{"unknown command \"" + w + "\""};
        }
    }

private:
    void expect() {
        if (t_.size() < 2) throw Malformed{"expect what?"};
        const std::string& w = word(1);
        if (w == "pref") {
            arity(5);
            c_.name = plain(2, "a KEY");
            if (word(3) != "==") throw Malformed{"expected expect pref KEY == VALUE"};
            storeValue(4, Op::ExpectPrefInt, Op::ExpectPrefString);
        } else if (w == "absent") {
            arity(3);
            c_.op = Op::ExpectAbsent;
            c_.name = plain(2, "a KEY");
        } else if (w == "scene") {
            arity(3);
            c_.op = Op::ExpectScene;
            c_.name = plain(2, "a scene name");
        } else if (w == "active" || w == "inactive" || w == "interactable") {
            arity(3);
            c_.op = w == "active"     ? Op::ExpectActive
                    : w == "inactive" ? Op::ExpectInactive
                                      : Op::ExpectInteractable;
            path(2, c_.path);
        } else if (w == "text" || w == "sprite") {
            arity(4);
            c_.op = w == "text" ? Op::ExpectText : Op::ExpectSprite;
            path(2, c_.path);
            c_.value.kind = ScenarioValue::Kind::String;
            // The quotes are required, which lets the expected text hold spaces or be empty.
            c_.value.s = quoted(3);
        } else if (w == "log" || w == "nolog") {
            arity(3);
            c_.op = w == "log" ? Op::ExpectLog : Op::ExpectNoLog;
            c_.value.kind = ScenarioValue::Kind::String;
            c_.value.s = quoted(2);
        } else if (w == "sound") {
            arity(3);
            c_.op = Op::ExpectSound;
            // Taken with or without quotes, so a name with spaces can be written as a string.
            c_.name = t_[2].text;
        } else if (w == "timescale") {
            arity(3);
            c_.op = Op::ExpectTimescale;
            c_.number = numberAt(2);
        } else if (w == "fill") {
            arity(4);
            c_.op = Op::ExpectFill;
            path(2, c_.path);
            c_.number = numberAt(3);
        } else if (w == "field") {
            arity(6);
            c_.op = Op::ExpectField;
            path(2, c_.path);
            field(3, true);
            if (word(4) != "==")
                throw Malformed{"expected expect field PATH COMPONENT.FIELD == VALUE"};
            c_.value = value(t_[5]);
        } else if (w == "stopped") {
            arity(3);
            c_.op = Op::ExpectStopped;
            c_.value.kind = ScenarioValue::Kind::String;
            c_.value.s = quoted(2);
            // Every text contains the empty string, so an empty one would test nothing.
            if (c_.value.s.empty())
                throw Malformed{"expect stopped needs a text that the line holds"};
        } else if (w == "static") {
            arity(5);
            c_.op = Op::ExpectStatic;
            // Kept as one word with its dot; it is not split or looked up here, unlike the fields
            // and methods of components.
            c_.name = plain(2, "CLASS.MEMBER");
            if (word(3) != "==") throw Malformed{"expected expect static CLASS.MEMBER == VALUE"};
            c_.value = value(t_[4]);
        } else {
            throw Malformed{"unknown expectation \"" + w + "\""};
        }
    }

    // fight PATH with BUTTON, then [within R] [timeout S] in either order.
    void fight() {
        const char* form = "expected fight PATH with BUTTON [within R] [timeout S]";
        if (t_.size() < 4 || word(2) != "with") throw Malformed{form};
        c_.op = Op::Fight;
        path(1, c_.path);
        path(3, c_.path2);
        // The first PATH is stored a second time as a route with one stop, the same form that walk
        // fills in.
        c_.route = {c_.path};
        options(4);
    }

    // walk to PATH / walk path PATH1 PATH2 ..., then [within R] [timeout S] in either order.
    void walk() {
        const std::string& how = word(1);
        const char* form = how == "path"
                               ? "expected walk path PATH1 PATH2 ... [within R] [timeout S]"
                               : "expected walk to PATH [within R] [timeout S]";
        if (how != "to" && how != "path") throw Malformed{form};
        c_.op = Op::Walk;
        std::size_t i = 2;
        // The stops run up to the first bare option word. An object that is itself named "within"
        // can still be a stop when it is quoted, since word gives an empty string for a quoted
        // token while path ignores the quotes.
        for (; i < t_.size() && word(i) != "within" && word(i) != "timeout"; ++i) {
            ObjectPath p;
            path(i, p);
            c_.route.push_back(std::move(p));
        }
        // Refuses a walk with no stops, and a "walk to" with more than one.
        if (c_.route.empty() || (how == "to" && c_.route.size() != 1)) throw Malformed{form};
        options(i);
    }

    // [within R] [timeout S] from word i on, in either order.
    void options(std::size_t i) {
        bool within = false, timeout = false;
        // Goes through the words in pairs, a name and its number: "within 2 timeout 30" takes two
        // rounds. An option left out keeps the value the Command started with.
        for (; i < t_.size(); i += 2) {
            const std::string& option = word(i);
            if (option != "within" && option != "timeout")
                throw Malformed{"expected within R or timeout S, found " + t_[i].text};
            // Bound to the flag of the option at hand, so one test catches a repeat of either.
            bool& seen = option == "within" ? within : timeout;
            if (seen) throw Malformed{option + " is given twice"};
            seen = true;
            if (i + 1 >= t_.size()) throw Malformed{"expected a number after " + option};
            if (option == "within") {
                c_.within = numberAt(i + 1);
                if (c_.within <= 0 || c_.within > 1e6)
                    throw Malformed{"expected within R with R above 0"};
            } else {
                c_.timeout = duration(i + 1);
            }
        }
    }

    // Gives an empty string for a token that is missing or quoted. Callers can thus compare
    // keywords without a length test, and a quoted word never counts as a keyword. The empty
    // string is static because a reference to it is returned.
    const std::string& word(std::size_t i) const {
        static const std::string none;
        return i < t_.size() && !t_[i].quoted ? t_[i].text : none;
    }
    // n includes the command word, so "frames 10" has an arity of 2. The message for too many
    // words names the first one left over.
    void arity(std::size_t n) const {
        if (t_.size() < n) throw Malformed{"too few words"};
        if (t_.size() > n) throw Malformed{"unexpected \"" + t_[n].text + "\" at the end"};
    }
    std::string plain(std::size_t i, const char* what) const {
        if (t_[i].quoted || t_[i].text.empty()) throw Malformed{std::string("expected ") + what};
        return t_[i].text;
    }
    std::string quoted(std::size_t i) const {
        if (!t_[i].quoted) throw Malformed{"expected a \"string\", found " + t_[i].text};
        return t_[i].text;
    }
    // The only upper limit is that of long long; a larger number fails in integer.
    long long count(std::size_t i, const char* what) const {
        long long n = 0;
        if (t_[i].quoted || !integer(t_[i].text, n) || n < 0)
            throw Malformed{std::string("expected ") + what + " (a whole number, 0 or more)"};
        return n;
    }
    double numberAt(std::size_t i) const {
        double d = 0;
        if (t_[i].quoted || !real(t_[i].text, d))
            throw Malformed{"expected a number, found " + t_[i].text};
        return d;
    }
    float coordinate(std::size_t i) const {
        double d = numberAt(i);
        // The limit is tested on the double, before the value is narrowed to float.
        if (std::fabs(d) > 1e9) throw Malformed{"a coordinate is out of range"};
        return static_cast<float>(d);
    }
    double seconds(std::size_t i) const {
        double d = numberAt(i);
        if (d < 0 || d > 1e6) throw Malformed{"expected seconds from 0 to 1000000"};
        return d;
    }
    // Seconds of held input: more than 0 (at least one frame is played).
    double duration(std::size_t i) const {
        double d = numberAt(i);
        if (d <= 0 || d > 1e6) throw Malformed{"expected seconds above 0, up to 1000000"};
        return d;
    }
    // Each axis is limited on its own, so both may be 1 at once and the pair can be longer than 1.
    float deflection(std::size_t i) const {
        double d = numberAt(i);
        if (d < -1 || d > 1)
            throw Malformed{"expected a deflection from -1 to 1, found " + t_[i].text};
        return static_cast<float>(d);
    }
    float screenCoordinate(std::size_t i) const {
        float d = coordinate(i);
        if (d < 0)
            throw Malformed{"expected a screen coordinate of 0 or more, found " + t_[i].text};
        return d;
    }
    // The key is looked up only to check it; the Command keeps the name.
    std::string keyName(std::size_t i) const {
        std::string name = plain(i, "a key name");
        if (!keyFromName(name)) throw Malformed{"\"" + name + "\" is not a key"};
        return name;
    }
    // Quoted tokens are accepted too, which is how an object name with spaces is written.
    void path(std::size_t i, ObjectPath& out) const {
        std::string reason;
        if (!ObjectPath::parse(t_[i].text, out, reason)) throw Malformed{reason};
    }
    // Splits at the first dot and needs text on both sides. An index stays with the second part:
    // "Door.items[2]" gives "Door" and "items[2]", and field cuts the index off afterwards.
    void dotted(std::size_t i, std::string& component, std::string& member) const {
        const std::string& s = t_[i].text;
        auto dot = s.find('.');
        if (t_[i].quoted || dot == std::string::npos || dot == 0 || dot + 1 == s.size())
            throw Malformed{"expected COMPONENT.NAME, found " + s};
        component = s.substr(0, dot);
        member = s.substr(dot + 1);
        if (!ComponentRegistry::instance().find(component))
            throw Malformed{"unknown component class \"" + component + "\""};
    }
    // COMPONENT.FIELD, or COMPONENT.FIELD[N] where an element may be named.
    void field(std::size_t i, bool element = false) const {
        dotted(i, c_.component, c_.member);
        const auto open = c_.member.find('[');
        if (open != std::string::npos) {
            long long n = -1;
            const bool closed = c_.member.back() == ']';
            // For "items[2]" the bracket is at 5 and the length is 8, so one character is taken
            // from position 6, giving 2. The closing bracket has to be tested first: for "items["
            // the length 6 - 5 - 2 would wrap around below zero. Empty brackets fail in integer.
            if (!element || !closed ||
                !integer(c_.member.substr(open + 1, c_.member.size() - open - 2), n) || n < 0 ||
                n > INT32_MAX)
                throw Malformed{element ? "expected COMPONENT.FIELD[N], found " + t_[i].text
                                        : "a whole field is set, not an element: " + t_[i].text};
            c_.element = static_cast<int>(n);
            // Cut before the lookup below, which compares bare field names.
            c_.member.resize(open);
        }
        auto names = FieldAccess::fieldNames(c_.component);
        if (std::find(names.begin(), names.end(), c_.member) == names.end())
            throw Malformed{c_.component + " has no field \"" + c_.member + "\""};
    }
    // The quotes choose the operation: 5 is stored as an int and "5" as a string. Fractions, true
    // and false are refused, and an int has to fit in 32 bits.
    void storeValue(std::size_t i, Op intOp, Op stringOp) const {
        if (t_[i].quoted) {
            c_.op = stringOp;
            c_.value.kind = ScenarioValue::Kind::String;
            c_.value.s = t_[i].text;
            return;
        }
        long long n = 0;
        if (!integer(t_[i].text, n) || n < INT32_MIN || n > INT32_MAX)
            throw Malformed{"expected an int or a \"string\", found " + t_[i].text};
        c_.op = intOp;
        c_.value.kind = ScenarioValue::Kind::Int;
        c_.value.i = n;
    }
    // A String parameter takes only a string, an Int takes any number or a bool, and the remaining
    // kinds take a number but no bool. Object parameters never get here, since parse reads those
    // as a PATH.
    void checkArgKind(BindingArg::Kind want) const {
        using K = ScenarioValue::Kind;
        const K k = c_.value.kind;
        bool ok = want == BindingArg::Kind::String ? k == K::String
                  : want == BindingArg::Kind::Int  ? (k == K::Int || k == K::Bool || k == K::Float)
                                                   : (k == K::Int || k == K::Float);
        if (!ok)
            throw Malformed{"the argument " + c_.argToken + " does not fit " + c_.component + "." +
                            c_.member};
    }
    void clock(const Token& t) {
        // A bare leading plus means an advance. It is cut off before the number is read, because
        // real refuses it: "+90" gives 90 seconds. "+-5" reads as -5 and is turned away by the
        // sign test.
        if (!t.quoted && !t.text.empty() && t.text[0] == '+') {
            c_.op = Op::ClockAdvance;
            if (!real(t.text.substr(1), c_.number) || c_.number < 0)
                throw Malformed{"expected clock +SECONDS"};
            return;
        }
        if (!t.quoted) throw Malformed{"expected clock \"YYYY-MM-DD HH:MM:SS\" or clock +SECONDS"};
        c_.op = Op::ClockSet;
        int y, mo, d, h, mi, s;
        char tail;
        // Exactly six conversions means that all the fields were read and that tail found nothing
        // after them. Since %2d also takes a sign or a leading space, the low ends are tested as
        // well. The month is tested before the day because daysIn uses it as an index.
        if (t.text.size() != 19 ||
            std::sscanf(t.text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s,
                        &tail) != 6 ||
            y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysIn(y, mo) || h > 23 || mi > 59 ||
            s > 59 || h < 0 || mi < 0 || s < 0)
            throw Malformed{"expected a date and time \"YYYY-MM-DD HH:MM:SS\", found \"" + t.text +
                            "\""};
        c_.year = y, c_.month = mo, c_.day = d, c_.hour = h, c_.minute = mi, c_.second = s;
    }
    // m has to be from 1 to 12. A year divisible by 100 is a leap year only when 400 divides it
    // too, so February has 28 days in 1900 and 29 in 2000.
    static int daysIn(int y, int m) {
        static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return m == 2 && leap ? 29 : days[m - 1];
    }

    std::vector<Token> t_;
    Command& c_;
};

// Gives an empty string when there is nothing but blanks. For "  ab " the ends are 2 and 3, so two
// characters are kept.
std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

// Gives the value as text for people to read, not to be parsed again: a Float has the stream's
// default six significant digits, so 0.1234567 shows as 0.123457, and a String gets its quotes
// back but not its escapes.
std::string ScenarioValue::shown() const {
    switch (kind) {
        case Kind::Int:
            return std::to_string(i);
        case Kind::Float: {
            std::ostringstream o;
            o << f;
            return o.str();
        }
        case Kind::Bool:
            return b ? "true" : "false";
        case Kind::String:
            return "\"" + s + "\"";
    }
    return {};
}

// Clears out but only adds to errors, and the result looks at the whole list, so the caller has to
// pass it in empty. On false, out still holds the lines that were good.
bool Scenario::parse(const std::string& text, Scenario& out, std::vector<std::string>& errors) {
    out = {};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the numbers match those in the file.
        ++number;
        try {
            std::vector<Token> tokens = tokenize(line);
            if (tokens.empty()) continue;
            // word(0) would give an empty string for a quoted token, and the line would be
            // reported as an unknown command with no name.
            if (tokens[0].quoted) throw Malformed{"a line starts with a command, not a string"};
            Command c;
            c.line = number;
            c.text = trimmed(line);
            LineParser(std::move(tokens), c).parse();
            // Reached only when parse did not throw, so a half-filled Command never gets into the
            // list.
            out.commands.push_back(std::move(c));
        } catch (const Malformed& m) {
            errors.push_back("line " + std::to_string(number) + ": " + m.reason + ": " +
                             trimmed(line));
        }
    }
    return errors.empty();
}

}  // namespace vh::app
