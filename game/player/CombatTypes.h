#pragma once
// The vocabulary of a fight shared by the status of every fighter and the attack
// objects: the kind of damage, its element, how well each element bites on a
// fighter and the fighter's resistances. The numbers are fixed: scene data and
// callers pass them as ints.
#include <string>

enum class AtkType { Physic = 0, Magic = 1 };

enum class Elementala { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };

constexpr int kElementCount = 5;

// How well one element works against a fighter.
struct elem {
    std::string elementName;
    int effective = 100;  // percent of the damage that lands
};

// Resistances to the abnormal statuses of the kit.
struct resist {
    int poisonResist = 0;
    int silenceResist = 0;
    int webResist = 0;
    int stunResist = 0;
};
