#pragma once
// The role-playing kit's skill window, reduced to what the game relies on: it is
// told each level the character reaches and teaches the skills of that level
// (and any of a lower level not yet taught). Each skill may have a button in the
// window; it shows once the skill is taught.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SkillWindowC : public vh::Component {
    VH_COMPONENT(SkillWindowC)

public:
    std::vector<std::string> skillNames;                // the skills the window can teach
    std::vector<int> skillLevels;                       // the level each of them is taught at
    std::vector<std::string> learnedSkills;             // taught so far, in order
    std::vector<vh::Ref<vh::GameObject>> skillButtons;  // one per skill, may be shorter

    void describe(vh::Fields& f) override;
    void Start() override;  // teaches what the character's level allows

    void LearnSkillByLevel(int lv);
    bool knows(const std::string& skill) const;

private:
    void showButtons();
};
