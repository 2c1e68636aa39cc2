#pragma once
// How the player swings: what movement a swing leaves the player, and where the
// attack point aims. The numbers are fixed: scene data and the inventory pass them.
enum class whileAtk {
    MeleeFwd = 0,  // lunge forward, no control
    Immobile = 1,  // no control
    WalkFree = 2,  // control kept
};

enum class AimType {
    Normal = 0,
    Raycast = 1,  // the attack point aims at what the camera centre looks at
};
