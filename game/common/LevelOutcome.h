#pragma once
// What the level director tells the outcome controller (GameManagerMaster) on the
// game-manager object: bring the instructions back, and open the failure window.
#include "engine/core/Component.h"

class LevelOutcome : public vh::Component {
public:
    virtual void InstructionsUp() = 0;
    virtual void askForFailureWindow() = 0;
};
