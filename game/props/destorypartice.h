#pragma once
// A route marker that goes when the player touches it and switches on the next
// one, so markers can be chained. Out of the car the player gets 3 seconds
// before the marker goes; its box collider is off meanwhile, so only the first
// touch counts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class destorypartice : public vh::Component {
    VH_COMPONENT(destorypartice)

public:
    static constexpr double kFirstWait = 1;   // seconds
    static constexpr double kSecondWait = 2;  // seconds

    bool OutOfCar = false;
    vh::Ref<vh::GameObject> Next;  // the marker switched on after this one

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;

private:
    vh::Routine leaveAfterWait();
    void leave();
};
