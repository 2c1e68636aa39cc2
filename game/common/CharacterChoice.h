#pragma once
// The character chosen in the showroom (the showroom's `count`), which the level
// scenes of the whole run read: its fight button, its death model, its weapon
// sequences, its dog and its footprints.
struct CharacterChoice {
    CharacterChoice() = delete;

    static inline int count = 0;  // 0-3
};
