#pragma once
// A police car's light bar: red for 2 seconds, then blue for 2, and again. The
// lamp going off is switched before the other comes on, so both never show.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PoliceLight : public vh::Component {
    VH_COMPONENT(PoliceLight)

public:
    static constexpr double kFlashTime = 2;  // seconds per colour

    vh::Ref<vh::GameObject> red;
    vh::Ref<vh::GameObject> blue;
    bool lightswitch = true;  // a new flash cycle may start

    void describe(vh::Fields& f) override;
    void Update() override;

private:
    vh::Routine flash();
};
