/*
 * Gives components static reads of the current engine's InputSystem, which is looked up on every
 * call; no input is stored here. Reads by key name first resolve the name to a code, then ask the
 * same questions as the reads by code.
 */
#include "engine/input/Input.h"

namespace vh {

InputSystem& Input::state() { return Engine::current().system<InputSystem>(); }

bool Input::GetKey(KeyCode key) { return state().key(key); }
bool Input::GetKeyDown(KeyCode key) { return state().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return state().keyUp(key); }

namespace {
// Shared by the three by-name reads: the name is resolved here and `read` picks which flag to
// return. An unknown name never reaches `read`.
template <class Read>
bool byName(std::string_view name, Read read) {
    InputSystem& s = Input::state();
    auto k = keyFromName(name);
    if (!k) {
        s.reportUnknownKey(name);
        return false;
    }
    return read(s, *k);
}
}  // namespace

bool Input::GetKey(std::string_view name) {
    return byName(name, [](InputSystem& s, KeyCode k) { return s.key(k); });
}
bool Input::GetKeyDown(std::string_view name) {
    return byName(name, [](InputSystem& s, KeyCode k) { return s.keyDown(k); });
}
bool Input::GetKeyUp(std::string_view name) {
    return byName(name, [](InputSystem& s, KeyCode k) { return s.keyUp(k); });
}

float Input::GetAxis(std::string_view name) { return state().axis(name); }
bool Input::GetMouseButton(int b) { return state().mouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return state().mouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return state().mouseButtonUp(b); }
Vec2 Input::mousePosition() { return state().mousePosition(); }

int Input::touchCount() { return static_cast<int>(state().touches().size()); }

Touch Input::GetTouch(int index) {
    // The index is a place in the current list, which shifts as finished touches are erased;
    // follow a finger across frames by its fingerId.
    const auto& t = state().touches();
    if (index < 0 || index >= static_cast<int>(t.size()))
        return Touch{-1, TouchPhase::Ended, Vec2(0), Vec2(0)};
    return t[static_cast<std::size_t>(index)];
}

}  // namespace vh
