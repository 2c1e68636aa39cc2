#pragma once
// An attack object a fighter makes (the game's BulletStatusC on a swing, a skill
// or a shot): the attacker hands it its attack values right after making it.
#include <string>

#include "engine/core/Component.h"

class AttackObject : public vh::Component {
public:
    virtual void Setting(int str, int mag, std::string tag, vh::GameObject* owner) = 0;
};
