#pragma once
// A level director that only counts the level-lost reports; the other entry
// points do nothing, so a test sees exactly what fails the level.
#include "game/common/EnterIntoTrigger.h"

class CountingDirector : public EnterIntoTrigger {
    VH_COMPONENT(CountingDirector)
public:
    int failures = 0;
    void Triggered() override {}
    void TriggerSuccess() override {}
    void TriggerFail() override { ++failures; }
    void DoorTriggered() override {}
    void TriggeredTwo() override {}
};
