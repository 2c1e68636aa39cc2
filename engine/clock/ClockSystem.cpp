/*
 * Routes now() to a replaceable source, which is the device clock until setSource() installs
 * another.
 */
#include "engine/clock/ClockSystem.h"

#include "engine/clock/SystemLocalClock.h"

namespace vh {

ClockSystem::ClockSystem(Engine& engine)
    : engine_(engine), source_(std::make_shared<SystemLocalClock>()) {}

void ClockSystem::setSource(std::shared_ptr<LocalClock> source) {
    // Looked up before the move below empties `source`; fixed_ is a plain pointer into the object
    // source_ keeps alive, so the two change together.
    fixed_ = dynamic_cast<FixedLocalClock*>(source.get());
    source_ = source ? std::move(source) : std::make_shared<SystemLocalClock>();
}

FixedLocalClock& ClockSystem::useFixedClock(DateTime start, bool followFrameTime) {
    auto clock =
        std::make_shared<FixedLocalClock>(start, followFrameTime ? &engine_.time() : nullptr);
    FixedLocalClock& ref = *clock;
    setSource(std::move(clock));
    return ref;
}

DateTime Clock::now() { return Engine::current().system<ClockSystem>().now(); }

}  // namespace vh
