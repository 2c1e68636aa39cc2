#pragma once
// The one who runs off when the player pushes his companion (level 9's second
// bully): the player's movement starts him, found by this type on his object.
#include "engine/core/Component.h"

class Runaway : public vh::Component {
public:
    virtual void RunAway() = 0;
};
