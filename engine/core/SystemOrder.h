#pragma once
// The order in which the engine calls its systems within every phase of a frame
// (fixedStep, beforeUpdate, afterUpdate, endOfFrame) and on scene loads and object
// destruction. Each system names its place here as `static constexpr SystemOrder
// kOrder`; the engine keeps its systems sorted by it, whenever each is first used,
// and the systems of one place (only Unlisted has several) by first use.
// The orders that matter:
//   beforeUpdate: Ui before TouchGestures (widget events, then the gestures).
//   afterUpdate:  Animation, then Audio, then Navigation.
//   endOfFrame:   Ui's widget pass reads this frame's clicks and keys before Input
//                 clears them; Preferences writes before Ads delivers its events, so
//                 what an advert event stores is written at the next frame's end.

namespace vh {

enum class SystemOrder {
    Content,              // ContentLibrary
    Ui,                   // UiSystem
    Preferences,          // Preferences
    Ads,                  // AdSystem
    Input,                // InputSystem
    Animation,            // AnimationSystem
    Audio,                // AudioSystem
    Render,               // RenderSystem
    Clock,                // ClockSystem
    AnimatorControllers,  // AnimatorControllerLibrary
    Physics,              // PhysicsWorld
    Navigation,           // NavMeshWorld
    TouchGestures,        // TouchGestures
    Unlisted,             // a system that names no place (tests' own): after all, by first use
};

// The place a system type names, or Unlisted.
template <class S>
constexpr SystemOrder systemOrderOf() {
    if constexpr (requires { S::kOrder; })
        return S::kOrder;
    else
        return SystemOrder::Unlisted;
}

}  // namespace vh
