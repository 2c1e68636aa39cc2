#pragma once
// Swaps two cameras as its object passes through camera zones: a zone tagged
// "cameon" brings cam1 in, one tagged "cameoff" brings cam2 back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Collider;
}

class camareonoff : public vh::Component {
    VH_COMPONENT(camareonoff)

public:
    vh::Ref<vh::GameObject> cam1;
    vh::Ref<vh::GameObject> cam2;

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;
};
