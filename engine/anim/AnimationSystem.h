#pragma once
// Advances every enabled Animator and Animation on an active object once a
// frame, after Update and before routines (Engine's afterUpdate).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace vh {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Animation;
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void afterUpdate() override;

    // Called by the components as they are enabled and disabled.
    void add(Animator& a);
    void remove(Animator& a);
    void add(Animation& a);
    void remove(Animation& a);

private:
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> clipPlayers_;
};

}  // namespace vh
