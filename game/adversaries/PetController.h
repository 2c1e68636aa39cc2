#pragma once
// A pet that eats when a scene event asks it to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
}

class PetController : public vh::Component {
    VH_COMPONENT(PetController)

public:
    void Start() override;

    void Eating();

private:
    vh::Ref<vh::Animator> animator_;  // taken at first run
};
