// The text half of PreferencesFile: writing and reading the document, and UTF-8.
#include <climits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/prefs/PreferencesFile.h"

namespace vh {
namespace {

using nlohmann::json;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at `i`, or 0 when it is not one.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Checks the bound before reading, so a sequence cut off by the end of the text counts as
    // invalid. The narrower limits are for the second byte, where some lead bytes allow less.
    auto cont = [&](std::size_t at, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return at < n && s[at] >= lo && s[at] <= hi;
    };
    unsigned char c = s[i];
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        unsigned char hi = c == 0xED ? 0x9F : 0xBF;  // no surrogates
        // E2 82 AC gives 3. ED A0 80 gives 0, because A0 is above the 9F limit that follows ED.
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// The JSON parser refuses a whole document for one bad byte in one string. So
// bad bytes inside string literals are replaced first, and the literals that
// held them are remembered by their order in the text, which is the order in
// which the parser reports keys and string values.
struct RepairedText {
    std::string text;
    std::set<std::size_t> badLiterals;
};

// Copies the text and numbers its string literals from 0. Bytes outside literals pass unchanged,
// so bad ones there still make the parser refuse the document. In {"a": "x", "b": "<bad byte>"}
// the literals are 0 to 3, and badLiterals holds 3.
RepairedText repairStringLiterals(std::string_view in) {
    RepairedText out;
    out.text.reserve(in.size());
    std::size_t literal = 0;
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] != '"') {
            out.text += in[i++];
            continue;
        }
        out.text += in[i++];
        bool bad = false;
        while (i < in.size()) {
            const char c = in[i];
            if (c == '\\') {
                // An escape is copied as a pair so that \" does not end the literal. A lone
                // backslash at the end yields one character; `i` then passes the end, which both
                // loops tolerate.
                out.text += in.substr(i, 2);
                i += 2;
            } else if (c == '"') {
                out.text += in[i++];
                break;
            } else if (std::size_t len = sequenceAt(in, i)) {
                out.text += in.substr(i, len);
                i += len;
            } else {
                out.text += kReplacement;
                ++i;
                bad = true;
            }
        }
        if (bad) out.badLiterals.insert(literal);
        // Good literals count too; the parser callback in parse advances its own counter in step
        // with this one.
        ++literal;
    }
    return out;
}

std::string position(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Accepts JSON integers that fit an int: 2147483647 passes, while 2147483648 and 3.0 give nullopt.
std::optional<int> intValue(const json& v) {
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 read as signed would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string quoted(const std::string& key) { return "\"" + key + "\""; }

using Entry = std::pair<std::string, std::string>;  // section, key

// Needs "ints" and "strings" to be present as objects, which parse checks first. Ints go in before
// strings, and that order decides which one wins a shared key.
void readValues(const json& doc, const std::set<Entry>& badText, PrefMap& out,
                std::vector<std::string>& dropped) {
    for (const auto& [key, value] : doc.at("ints").items()) {
        if (badText.count({"ints", key})) {
            dropped.push_back("int " + quoted(key) + " is not valid UTF-8; it is left out");
            continue;
        }
        auto i = intValue(value);
        if (!i) {
            dropped.push_back("int " + quoted(key) +
                              " is not a whole number in range; it is left out");
            continue;
        }
        out.emplace(key, *i);
    }
    for (const auto& [key, value] : doc.at("strings").items()) {
        if (badText.count({"strings", key})) {
            dropped.push_back("string " + quoted(key) + " is not valid UTF-8; it is left out");
            continue;
        }
        if (!value.is_string()) {
            dropped.push_back("string " + quoted(key) + " is not a string; it is left out");
            continue;
        }
        // emplace does not overwrite: with "Level" as int 3 and as string "x", 3 stays and the
        // string is reported.
        if (!out.emplace(key, value.get<std::string>()).second)
            dropped.push_back("key " + quoted(key) +
                              " is both an int and a string; the int is kept");
    }
}

}  // namespace

std::string PreferencesFile::serialize(const PrefMap& values) {
    // Starts as an empty object, since a default json value is null and parse would refuse that
    // for an empty section.
    json ints = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else
            strings[key] = std::get<std::string>(value);
    }
    json doc = {{"format", kFormat},
                {"version", kVersion},
                {"ints", std::move(ints)},
                {"strings", std::move(strings)}};
    // The store only holds valid UTF-8; replacing is a guard, never a loss.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Repairs the text, parses it while noting damaged entries, checks the frame of the document, then
// collects the values. `dropped` is replaced only on success and may be null.
std::optional<PrefMap> PreferencesFile::parse(std::string_view text, std::string& error,
                                              std::vector<std::string>* dropped) {
    if (text.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    RepairedText repaired = repairStringLiterals(text);

    // Which entries of "ints" and "strings" had a key or a string value with bad bytes.
    std::set<Entry> badText;
    std::size_t literal = 0;
    std::string section, key;
    bool keyBad = false;
    // Called by the parser in text order. `literal` must advance once per key and once per string
    // value at every depth, or later flags would land on the wrong entries.
    json::parser_callback_t watch = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key) {
            const bool bad = repaired.badLiterals.count(literal++) > 0;
            // Depth 1 is a member of the document, such as "ints"; depth 2 is an entry inside it.
            // The names are kept because the value event that follows does not carry them.
            if (depth == 1) section = parsed.get<std::string>();
            if (depth == 2) {
                key = parsed.get<std::string>();
                keyBad = bad;
            }
        } else if (event == json::parse_event_t::value) {
            // The short-circuit matters: a number is not a literal, so it must not advance the
            // counter.
            const bool bad = parsed.is_string() && repaired.badLiterals.count(literal++) > 0;
            // A bad key spoils its entry even when the value is a number. The key is stored in
            // repaired form, the same form readValues finds in the parsed document.
            if (depth == 2 && (bad || keyBad)) badText.insert({section, key});
        }
        // True keeps the element; the callback only observes.
        return true;
    };
    json doc;
    try {
        // The callback must see the repaired text, as the literal numbers were taken while
        // building it.
        doc = json::parse(repaired.text, watch);
    } catch (const json::parse_error& e) {
        // The byte is counted in the repaired text; before the first error
        // outside a string both texts agree line for line.
        error = "not valid JSON at " + position(repaired.text, e.byte > 0 ? e.byte - 1 : 0);
        return std::nullopt;
    } catch (const json::exception&) {
        // The parser's other refusal: a number beyond any double.
        error = "not valid JSON: a number is too large";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        error = "not a preferences file";
        return std::nullopt;
    }
    auto version = doc.find("version");
    // Compares an optional with an int, so a version that is no int, such as "1" or 1.0, differs
    // from kVersion and is refused.
    if (version == doc.end() || intValue(*version) != kVersion) {
        error = "unknown version";
        return std::nullopt;
    }
    for (const char* name : {"ints", "strings"}) {
        auto it = doc.find(name);
        if (it == doc.end() || !it->is_object()) {
            error = std::string("\"") + name + "\" is missing or not an object";
            return std::nullopt;
        }
    }
    std::vector<std::string> left;
    for (const auto& [member, value] : doc.items())
        if (member != "format" && member != "version" && member != "ints" && member != "strings")
            left.push_back("unexpected member " + quoted(member) + " is ignored");
    PrefMap values;
    readValues(doc, badText, values, left);
    if (dropped) *dropped = std::move(left);
    return values;
}

bool PreferencesFile::isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = sequenceAt(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Moves on one byte after a bad one, so each gets its own mark: E2 82 followed by "a" becomes two
// marks and "a". The result can be up to three times as long as the input.
std::string PreferencesFile::toValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t len = sequenceAt(text, i)) {
            out += text.substr(i, len);
            i += len;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

}  // namespace vh
