#pragma once
// Events waiting for the frame boundary. Delivery runs what was queued before it
// began; what the handlers queue meanwhile waits for the next boundary, so a
// handler that triggers another event never sees it in the same delivery.
#include <cstddef>
#include <functional>
#include <vector>

namespace vh {

class AdEventQueue {
public:
    void post(std::function<void()> event);
    void deliver();  // each event through the missing-reference guard
    std::size_t size() const { return events_.size(); }
    bool delivering() const { return delivering_; }

private:
    std::vector<std::function<void()>> events_;
    bool delivering_ = false;
};

}  // namespace vh
