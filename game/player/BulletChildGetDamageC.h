#pragma once
// A sub-part of an attack object (a blade of a spread, a splash) that hits with
// its parent attack's damage, side and shooter.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BulletChildGetDamageC : public vh::Component {
    VH_COMPONENT(BulletChildGetDamageC)

public:
    vh::Ref<vh::GameObject> master;  // the parent attack object

    void describe(vh::Fields& f) override;
    void Start() override;
};
