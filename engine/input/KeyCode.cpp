/*
 * Translates between key codes and their names in both directions. A table indexed by code is
 * built on first use and shared by both lookups. Name lookup ignores case and tries a single
 * digit, then the aliases, then the table; the way back reads the table alone, so it never returns
 * an alias.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace vh {
namespace {

struct KeyNames {
    std::array<std::string, kKeyCount> names;
    KeyNames() {
        names[0] = "None";
        // These three loops need the letters, digits and function keys to be consecutive in
        // KeyCode.
        for (int i = 0; i < 26; ++i)
            names[static_cast<int>(KeyCode::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            names[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
        // Counts from 0 while the names count from 1: i = 0 gives F1, i = 11 gives F12.
        for (int i = 0; i < 12; ++i)
            names[static_cast<int>(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
        const std::pair<KeyCode, const char*> named[] = {
            {KeyCode::Space, "Space"},
            {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Tab, "Tab"},
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Delete, "Delete"},
            {KeyCode::Insert, "Insert"},
            {KeyCode::Home, "Home"},
            {KeyCode::End, "End"},
            {KeyCode::PageUp, "PageUp"},
            {KeyCode::PageDown, "PageDown"},
            {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::LeftArrow, "LeftArrow"},
            {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftControl, "LeftControl"},
            {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftAlt, "LeftAlt"},
            {KeyCode::RightAlt, "RightAlt"},
        };
        for (auto& [k, n] : named) names[static_cast<int>(k)] = n;
    }
};

const KeyNames& table() {
    // Built at the first call, so lookups made while other statics are initialized find it
    // complete.
    static const KeyNames t;
    return t;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    // The table knows digits only as "Alpha7", so a bare "7" is worked out here as Alpha0 + 7.
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    static const std::pair<const char*, KeyCode> aliases[] = {
        {"Enter", KeyCode::Return},     {"Esc", KeyCode::Escape},
        {"Back", KeyCode::Escape},      {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},   {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow}, {"Shift", KeyCode::LeftShift},
        {"Ctrl", KeyCode::LeftControl}, {"Alt", KeyCode::LeftAlt},
    };
    // Whole names are compared, so "Back" gives Escape while "Backspace" falls through to the
    // table. Names without a side, such as "Shift", mean the left key.
    for (auto& [alias, key] : aliases)
        if (sameIgnoringCase(name, alias)) return key;
    const auto& names = table().names;
    // Starts at 1 so that "None" is not accepted as a key.
    for (int i = 1; i < kKeyCount; ++i)
        if (sameIgnoringCase(name, names[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    const int i = static_cast<int>(key);
    // A code outside the table gets the same name as code 0.
    if (i < 0 || i >= kKeyCount) return "None";
    // The view points into the static table, so callers may keep it without copying.
    return table().names[i];
}

}  // namespace vh
