#pragma once
// A friend who walks (by the walking animation's own root motion) up to a fixed
// stopping point and halts there for good.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
}

class FriendController : public vh::Component {
    VH_COMPONENT(FriendController)

public:
    static constexpr float kStopDistance = 1;  // units

    vh::Ref<vh::GameObject> m_StoppingPoint;  // where the friend stops
    vh::Vec3 stopPoint{0};                    // its position, taken at first run
    float RMDist = 0;                         // current distance to it (units)
    bool walking = true;

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    vh::Animator& animator() const;
    vh::Ref<vh::Animator> animator_;
};
