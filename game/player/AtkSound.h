#pragma once
// The player's attack sounds (clip names; empty plays nothing).
#include <string>
#include <vector>

struct AtkSound {
    std::vector<std::string> attackComboVoice = std::vector<std::string>(3);  // one per combo swing
    std::string magicCastVoice;
    std::string hurtVoice;
};
