/*
 * Delivers each touch of the frame to the subscribed components. beforeUpdate drops subscriptions
 * whose owner is gone, picks the object under each finger once, and passes the result to fire,
 * which calls the matching handlers in subscription order.
 */
#include "engine/ui/TouchGestures.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace vh {

TouchGestures::TouchGestures(Engine& engine) : engine_(engine) {}

TouchGestures::SubscriptionId TouchGestures::subscribe(GestureEvent event, Component& owner,
                                                       Handler handler) {
    // Only a Ref to the owner is kept, so a subscription does not have to be removed before its
    // component is destroyed.
    subs_.push_back(Subscription{nextId_, event, Ref<Component>(&owner), std::move(handler)});
    return nextId_++;
}

void TouchGestures::unsubscribe(SubscriptionId id) {
    std::erase_if(subs_, [id](const Subscription& s) { return s.id == id; });
}

void TouchGestures::unsubscribeAll(const Component& owner) {
    std::erase_if(subs_, [&](const Subscription& s) { return s.owner.get() == &owner; });
}

GameObject* TouchGestures::pick(Vec2 point) const {
    // Widgets win over the scene; without a world picker a miss gives null.
    if (GameObject* widget = engine_.system<UiSystem>().pick(point)) return widget;
    return worldPicker_ ? worldPicker_(point) : nullptr;
}

int TouchGestures::touchCount() const {
    return static_cast<int>(engine_.system<InputSystem>().touches().size());
}

void TouchGestures::fire(GestureEvent event, const GestureTouch& touch) {
    // Handlers may subscribe or unsubscribe; serve the ones present now.
    const std::vector<Subscription> now = subs_;
    for (const Subscription& s : now) {
        if (s.event != event) continue;
        Component* owner = s.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) continue;
        // A handler earlier in this loop may have unsubscribed this one; the copy still holds it,
        // so the live list is checked by id.
        if (std::none_of(subs_.begin(), subs_.end(),
                         [&](const Subscription& x) { return x.id == s.id; }))
            continue;
        guarded(owner, "touch gesture", [&] { s.handler(touch); });
    }
}

void TouchGestures::beforeUpdate() {
    std::erase_if(subs_, [](const Subscription& s) { return !s.owner.get(); });
    // With no subscribers the picking, which can be costly, is skipped.
    if (subs_.empty()) return;
    const std::vector<Touch> touches = engine_.system<InputSystem>().touches();
    for (const Touch& t : touches) {
        GestureTouch g;
        g.fingerId = t.fingerId;
        g.phase = t.phase;
        g.position = t.position;
        g.pickedObject = pick(t.position);
        g.touchCount = static_cast<int>(touches.size());
        switch (t.phase) {
            case TouchPhase::Began:
                // A new finger fires both events, TouchStart first, so a TouchDown handler sees
                // the first frame as well.
                fire(GestureEvent::TouchStart, g);
                fire(GestureEvent::TouchDown, g);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                fire(GestureEvent::TouchDown, g);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A canceled touch also ends in TouchUp, so handlers that track a finger get their
                // end event.
                fire(GestureEvent::TouchUp, g);
                break;
        }
    }
}

}  // namespace vh
