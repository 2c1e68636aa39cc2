#pragma once
// Settings of the player's dodge roll: whether it may roll, its stamina price and
// the clip of each direction.
#include <string>

struct DodgeSetting {
    bool canDodgeRoll = false;
    int staminaUse = 25;                                         // stamina points one roll costs
    std::string dodgeForward, dodgeLeft, dodgeRight, dodgeBack;  // clip names
};
