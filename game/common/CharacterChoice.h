#pragma once
// The character chosen in the showroom (the showroom's `count`), which the level
// scenes of the whole run read: its fight button, its death model, its weapon
// sequences, its dog and its footprints. Kept in the run state.
#include "game/common/RunState.h"

struct CharacterChoice {
    CharacterChoice() = delete;

    static inline int& count = runState.count;  // 0-3
};
