#pragma once
// Keyboard keys, and their names as scenes, scenarios and bindings write them.
#include <optional>
#include <string_view>

namespace vh {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The back key of a phone, on the desktop.
constexpr KeyCode kBackKey = KeyCode::Escape;

// "Escape", "F", "F1", "0" or "Alpha0", "Space", "UpArrow" or "Up", "Enter" or
// "Return", ...; case does not matter. Empty when the name is not a key.
std::optional<KeyCode> keyFromName(std::string_view name);
std::string_view keyName(KeyCode key);  // the first spelling above; "None" for None

}  // namespace vh
