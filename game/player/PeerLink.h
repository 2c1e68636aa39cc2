#pragma once
// The player's name for the shared class links (the fighter's status, the attack
// component, the health bar, the day/night cycle, the bullies).
#include "game/common/ClassLinks.h"

class PeerLink : public ClassLinks {
public:
    static vh::Component& on(const vh::GameObject& object, std::string_view className) {
        return require(object, className);
    }
    static bool getBool(vh::Component& component, std::string_view field) {
        return requireBool(component, field);
    }
    static void setBool(vh::Component& component, std::string_view field, bool value) {
        requireBool(component, field) = value;
    }
};
