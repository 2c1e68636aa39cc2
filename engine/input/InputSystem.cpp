/*
 * Collects key, mouse, touch and axis input as it is fed in and holds it for readers during the
 * frame. Feeding calls update the held state and raise one-frame flags; endOfFrame clears those
 * flags, drops finished touches and moves the others to their next phase. The left mouse button
 * can also drive a touch through the same touch calls. Axes are not stored as totals but summed
 * from held keys and named sources at each read.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vh {

InputSystem::InputSystem(Engine&) {}

void InputSystem::pressKey(KeyCode k) {
    if (!valid(k)) return;
    // Only a change from up to down raises the flag, so repeated presses of a held key do not
    // count as new ones.
    if (!held_[index(k)]) down_[index(k)] = true;
    held_[index(k)] = true;
}

void InputSystem::releaseKey(KeyCode k) {
    if (!valid(k)) return;
    // A press and release between two frames leaves both the down and up flags set while key()
    // reads false.
    if (held_[index(k)]) up_[index(k)] = true;
    held_[index(k)] = false;
}

bool InputSystem::pressKey(std::string_view name) {
    auto k = keyFromName(name);
    if (!k) {
        Log::write("Input: \"" + std::string(name) + "\" is not a key; nothing pressed");
        return false;
    }
    pressKey(*k);
    return true;
}

bool InputSystem::releaseKey(std::string_view name) {
    auto k = keyFromName(name);
    if (!k) {
        Log::write("Input: \"" + std::string(name) + "\" is not a key; nothing released");
        return false;
    }
    releaseKey(*k);
    return true;
}

void InputSystem::releaseAll() {
    for (int i = 1; i < kKeyCount; ++i) releaseKey(static_cast<KeyCode>(i));
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[b]) releaseMouseButton(b, mousePosition_);
    // A mouse finger still in Began was queued by the button release above and is queued again
    // here; that does no harm, as the queue is only searched for an id.
    std::vector<int> fingers;
    for (const Touch& t : touches_) fingers.push_back(t.fingerId);
    for (int f : fingers) cancelTouch(f);
}

void InputSystem::pressMouseButton(int b, Vec2 position) {
    if (!validButton(b)) return;
    // Moved before the button counts as held, so a new press does not drag a touch to this
    // position.
    moveMouse(position);
    if (!mouseHeld_[b]) mouseDown_[b] = true;
    mouseHeld_[b] = true;
    if (b == 0 && mouseIsTouch_) beginTouch(kMouseFingerId, position);
}

void InputSystem::releaseMouseButton(int b, Vec2 position) {
    if (!validButton(b)) return;
    // Moved while the button still counts as held, so the touch gets its last stretch of movement
    // before it ends.
    moveMouse(position);
    if (mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = false;
    if (b == 0 && mouseIsTouch_) endTouch(kMouseFingerId);
}

void InputSystem::moveMouse(Vec2 position) {
    mousePosition_ = position;
    if (mouseHeld_[0] && mouseIsTouch_) moveTouch(kMouseFingerId, position);
}

Touch* InputSystem::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputSystem::touch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::beginTouch(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    // A finger that is already down is moved, not started again.
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        moveTouch(fingerId, position);
        return;
    }
    // A finished touch may still be listed until the frame's end; removing it keeps one entry per
    // finger id.
    if (t) std::erase_if(touches_, [&](const Touch& x) { return x.fingerId == fingerId; });
    touches_.push_back(Touch{fingerId, TouchPhase::Began, position, Vec2(0)});
}

void InputSystem::moveTouch(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Adds up all moves of a frame: x going 10, 13, 18 gives a delta of 8. endOfFrame sets it back
    // to 0.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began is kept, or a move in the same frame would hide the start of the touch from readers.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputSystem::endTouch(int fingerId) {
    Touch* t = findTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // The phase stays Began for now; endOfFrame turns queued fingers to Ended.
    if (t->phase == TouchPhase::Began)
        endAfterBegan_.push_back(fingerId);
    else
        t->phase = TouchPhase::Ended;
}

void InputSystem::cancelTouch(int fingerId) {
    Touch* t = findTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Shares the queue with endTouch, so a touch cancelled this early shows Ended, not Canceled.
    if (t->phase == TouchPhase::Began)
        endAfterBegan_.push_back(fingerId);
    else
        t->phase = TouchPhase::Canceled;
}

void InputSystem::setAxisSource(std::string_view axis, std::string_view source, float value) {
    // Clamping does not remove a NaN, which would then spoil every sum of this axis.
    if (!std::isfinite(value)) value = 0;
    auto it = axisSources_.find(axis);
    if (it == axisSources_.end())
        it = axisSources_.emplace(std::string(axis), std::map<std::string, float>{}).first;
    it->second[std::string(source)] = std::clamp(value, -1.0f, 1.0f);
}

void InputSystem::clearAxisSource(std::string_view axis, std::string_view source) {
    auto it = axisSources_.find(axis);
    // The axis itself stays listed without sources, so it goes on reading as a known name.
    if (it != axisSources_.end()) it->second.erase(std::string(source));
}

float InputSystem::keyboardAxis(std::string_view name, bool& known) const {
    auto pair = [this](KeyCode a, KeyCode b, KeyCode c, KeyCode d) {
        // Either key of a side counts once, and opposite sides cancel: D with RightArrow gives 1,
        // D with A gives 0.
        return ((key(a) || key(b)) ? 1.0f : 0.0f) - ((key(c) || key(d)) ? 1.0f : 0.0f);
    };
    // Tells a known axis at rest from a name the keyboard does not have, since both return 0.
    known = true;
    if (name == "Horizontal")
        return pair(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    if (name == "Vertical")
        return pair(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    known = false;
    return 0;
}

float InputSystem::axis(std::string_view name) const {
    bool known = false;
    float v = keyboardAxis(name, known);
    if (auto it = axisSources_.find(name); it != axisSources_.end()) {
        known = true;
        // Clamped only after summing, so sources can oppose each other: a key's 1 and a stick's
        // -0.4 read 0.6, while 1 and 0.5 read 1.
        for (auto& [source, value] : it->second) v += value;
    }
    if (!known) {
        // insert tells whether the entry is new, which limits the log to once per name. The prefix
        // keeps axis and key names apart in the shared set.
        if (reported_.insert("axis:" + std::string(name)).second)
            Log::write("Input: no axis named \"" + std::string(name) + "\"; it reads 0");
        return 0;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

void InputSystem::reportUnknownKey(std::string_view name) const {
    if (reported_.insert("key:" + std::string(name)).second)
        Log::write("Input: \"" + std::string(name) + "\" is not a key; it reads as not pressed");
}

void InputSystem::endOfFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    // Must come before the loop below: a queued finger turned to Ended first would be erased at
    // once, and no frame would show its end.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.deltaPosition = Vec2(0);
        const bool ends = std::find(endAfterBegan_.begin(), endAfterBegan_.end(), t.fingerId) !=
                          endAfterBegan_.end();
        // A finger without further moves rests as Stationary until moveTouch sets Moved.
        t.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    endAfterBegan_.clear();
}

}  // namespace vh
