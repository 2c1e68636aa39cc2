/*
 * Stores the index after the finished one under the caller's key, then lifts SavedQuest to it if
 * that is lower.
 */
#include "game/shell/CLProgress.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(CLProgress) { c.method("updateLevel", &CLProgress::updateLevel); }

void CLProgress::updateLevel(const std::string& key, int currentLevel) {
    // Adding 1 to INT_MAX would overflow, which is undefined for a signed int.
    if (currentLevel == INT_MAX) {
        vh::Log::write("CLProgress: level index " + std::to_string(currentLevel) +
                       " has no next level; progress unchanged");
        return;
    }
    Prefs::SetInt(key, currentLevel + 1);
    // Read back, so the frontier follows what the key really holds.
    const int reached = Prefs::GetInt(key);
    // Finishing level 2 with SavedQuest at 5 stores 3 under the key and leaves the 5.
    if (Prefs::GetInt(keys::SavedQuest) < reached) Prefs::SetInt(keys::SavedQuest, reached);
}
