#include "engine/ads/AdEventQueue.h"

#include "engine/core/Guard.h"

namespace vh {

void AdEventQueue::post(std::function<void()> event) {
    if (event) events_.push_back(std::move(event));
}

void AdEventQueue::deliver() {
    if (delivering_) return;  // a handler asked for delivery: it comes at the next boundary
    std::vector<std::function<void()>> due = std::move(events_);
    events_.clear();
    delivering_ = true;
    for (auto& event : due) guarded(nullptr, "advert event", event);
    delivering_ = false;
}

}  // namespace vh
