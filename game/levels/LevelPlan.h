#pragma once
// The ten career levels as data: one row per level with the director's fields the
// level uses, its texts, and the steps each entry point runs in it, in order. The
// director and the outcome controller read the row of
// LevelState.CurrentLevel instead of switching on the number; a level without a row
// (0, 11, ...) does nothing at any entry point. The player's side of each level is
// the PlayerLevelRole's row.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace vh {
class GameObject;
}
class LevelManager;

class LevelPlan {
public:
    using ObjectField = vh::Ref<vh::GameObject> LevelManager::*;
    using ClipField = std::string LevelManager::*;

    // One thing an entry point or a set-up does; the director runs them in order.
    struct Step {
        enum Kind {
            // Set-ups.
            HealthBarOn,
            PlacePlayer,    // at the row's start marker, position then rotation
            GroupOn,        // the row's set-piece group
            SetObjective,   // m_totalKill = the row's objective, mPeople = 0
            SetTexts,       // start and instruction text
            FightButtonOn,  // m_FightBtn[gameplay.count]
            TrackGroup,     // CLevelSpecifics = the row's group
            ArmKillGate,    // isSpawning = true
            // Entry points.
            PlaySound,  // `clip`
            StageOn,    // stage `stage` of the group
            StageOff,
            LaserOff,        // the row's laser
            StartCountdown,  // the car fire on, `seconds` on the countdown panel
            MarkersOff,      // spinning markers under the group
            FriendsStart,    // the friends under the group walk off
            Tell,            // `text` on the instruction panel
            InstructionsUp,
            CameraCut,    // to the group's camera after `seconds`
            CountPickUp,  // one more of the objective; the last one wins
        };
        Kind kind;
        int stage = 0;
        ClipField clip = nullptr;
        std::string_view text = {};
        float seconds = 0;
    };
    using Steps = std::span<const Step>;

    struct Row {
        int level;
        // Director fields; the group's name goes into the log line of a missing stage.
        ObjectField marker;
        ObjectField group;
        const char* groupField;
        ObjectField laser;                  // nullptr: the level has none
        void (LevelManager::*setUpCall)();  // the set-up the outcome controller calls
        std::string_view startText, instructionText;
        int objective;  // m_totalKill set by SetObjective
        Steps setUp;
        Steps triggered;        // Triggered()
        Steps triggeredTwo;     // TriggeredTwo()
        Steps door;             // DoorTriggered()
        bool stageOneOffOnWin;  // the success sequence switches stage 1 off
        bool rateUsOnWin;
        bool logsIndexTwice;  // the outcome controller logs the level index a second time
    };

    // The row of a career level, or nullptr.
    static const Row* find(int level);
    // The row whose set-up arms the kill gate; its stage opens when the kills are in.
    static const Row& killGate();
    static constexpr int kKillGateStage = 0;
};
