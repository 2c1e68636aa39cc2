#pragma once
// Touch-gesture events for components: touch start (a finger goes down), touch
// down (every frame a finger is down, the start frame included) and touch up,
// each with the object picked under the finger (the topmost widget, else what
// the world picker finds). Handlers belong to a component and are skipped while
// it is disabled; they go with it when it is destroyed. Events are delivered
// after the frame's Update.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

namespace vh {

struct GestureTouch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Ref<GameObject> pickedObject;  // empty when nothing is under the finger
    int touchCount = 0;            // fingers down this frame
};

enum class GestureEvent { TouchStart, TouchDown, TouchUp };

class TouchGestures : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::TouchGestures;
    using Handler = std::function<void(const GestureTouch&)>;
    using SubscriptionId = std::uint64_t;
    // Finds a scene object under a screen point (the renderer's ray pick).
    using Picker = std::function<GameObject*(Vec2 screenPoint)>;

    explicit TouchGestures(Engine& engine);

    SubscriptionId subscribe(GestureEvent event, Component& owner, Handler handler);
    void unsubscribe(SubscriptionId id);
    void unsubscribeAll(const Component& owner);
    std::size_t subscriptionCount() const { return subs_.size(); }

    void setWorldPicker(Picker picker) { worldPicker_ = std::move(picker); }
    GameObject* pick(Vec2 point) const;
    int touchCount() const;

    void beforeUpdate() override;

private:
    struct Subscription {
        SubscriptionId id;
        GestureEvent event;
        Ref<Component> owner;
        Handler handler;
    };
    void fire(GestureEvent event, const GestureTouch& touch);

    Engine& engine_;
    std::vector<Subscription> subs_;
    SubscriptionId nextId_ = 1;
    Picker worldPicker_;
};

}  // namespace vh
