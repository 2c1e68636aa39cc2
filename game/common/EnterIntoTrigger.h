#pragma once
// The level director's five entry points, the only way a level advances.
// Callers hold the director as a Ref<EnterIntoTrigger>-compatible component.
#include "engine/core/Component.h"

class EnterIntoTrigger : public vh::Component {
public:
    virtual void Triggered() = 0;
    virtual void TriggerSuccess() = 0;
    virtual void TriggerFail() = 0;
    virtual void DoorTriggered() = 0;
    virtual void TriggeredTwo() = 0;
};
