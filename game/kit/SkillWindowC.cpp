/*
 * Pairs skills with levels and buttons by index and keeps the taught ones by name in
 * learnedSkills. Teaching only ever adds to that list, and the buttons are then set from it.
 */
#include "game/kit/SkillWindowC.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/kit/Fighter.h"

VH_REGISTER_COMPONENT(SkillWindowC) {
    c.method("LearnSkillByLevel", &SkillWindowC::LearnSkillByLevel);
}

void SkillWindowC::describe(vh::Fields& f) {
    f.field("skillNames", skillNames);
    f.field("skillLevels", skillLevels);
    f.field("learnedSkills", learnedSkills);
    f.field("skillButtons", skillButtons);
}

void SkillWindowC::Start() {
    if (const Fighter* status = GetComponent<Fighter>())
        LearnSkillByLevel(status->experienceLevel());
    // Also needed without a Fighter, when nothing has been taught here: the buttons must still
    // match learnedSkills.
    showButtons();
}

void SkillWindowC::LearnSkillByLevel(int lv) {
    if (skillLevels.size() != skillNames.size())
        vh::Log::write("SkillWindowC on " + gameObject().name + ": " +
                       std::to_string(skillNames.size()) + " skills but " +
                       std::to_string(skillLevels.size()) +
                       " levels; the unpaired ones are skipped");
    const std::size_t n = std::min(skillNames.size(), skillLevels.size());
    // With levels 1, 3 and 5, lv 4 teaches the first two; repeating the call adds nothing, because
    // knows() filters out names already in the list.
    for (std::size_t i = 0; i < n; ++i)
        if (skillLevels[i] <= lv && !knows(skillNames[i])) learnedSkills.push_back(skillNames[i]);
    showButtons();
}

void SkillWindowC::showButtons() {
    // Buttons beyond the last skill name are left as they are, and empty references are skipped.
    const std::size_t n = std::min(skillNames.size(), skillButtons.size());
    for (std::size_t i = 0; i < n; ++i)
        if (vh::GameObject* button = skillButtons[i].get()) button->SetActive(knows(skillNames[i]));
}

bool SkillWindowC::knows(const std::string& skill) const {
    return std::find(learnedSkills.begin(), learnedSkills.end(), skill) != learnedSkills.end();
}
