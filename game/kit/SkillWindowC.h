#pragma once
// The role-playing kit's skill window, reduced to what the game relies on: it is
// told each level the character reaches and teaches the skills of that level
// (and any of a lower level not yet taught).
#include <string>
#include <vector>

#include "engine/core/Component.h"

class SkillWindowC : public vh::Component {
    VH_COMPONENT(SkillWindowC)

public:
    std::vector<std::string> skillNames;  // the skills the window can teach
    std::vector<int> skillLevels;         // the level each of them is taught at
    std::vector<std::string> learnedSkills;  // taught so far, in order

    void describe(vh::Fields& f) override;

    void LearnSkillByLevel(int lv);
    bool knows(const std::string& skill) const;
};
