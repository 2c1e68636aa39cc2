/*
 * Keeps the differences between the ten levels as data, so LevelManager can run them through one
 * interpreter. Small constexpr builders make steps, steps form named lists, and a row ties its
 * lists to the level's marker, group and laser. Those are pointers to LevelManager members: they
 * say which member is meant and are applied to the running manager only when a step executes.
 * Several rows share a list, so an edit to one list can change more than one level.
 */
#include "game/levels/LevelPlan.h"

#include <iterator>

#include "game/levels/LevelManager.h"
#include "game/levels/LevelTexts.h"

namespace {

using Step = LevelPlan::Step;

constexpr float kCountdownSeconds = 5;   // level 6: from the push to the explosion
constexpr float kFriendsCutWait = 1.5f;  // level 3: the friends' camera cut (s)

// The first three builders fill Step by position, the kind and then the stage, so they depend on
// the order of its fields. The other three name their fields, and those left out keep their
// defaults.
constexpr Step just(Step::Kind kind) { return {kind}; }
constexpr Step on(int stage) { return {Step::StageOn, stage}; }
constexpr Step off(int stage) { return {Step::StageOff, stage}; }
constexpr Step tell(std::string_view text) { return {.kind = Step::Tell, .text = text}; }
constexpr Step after(Step::Kind kind, float seconds) { return {.kind = kind, .seconds = seconds}; }
// Holds which clip member to play and not its text, because the scene supplies the strings at run
// time, after this constant is built.
constexpr Step sound(LevelPlan::ClipField clip) { return {.kind = Step::PlaySound, .clip = clip}; }

constexpr Step kPickUpSound = sound(&LevelManager::m_PickUpAudio);
constexpr Step kUp = just(Step::InstructionsUp);

// ---- Set-ups (level 1's runs inside the tutorial gate) --------------------------------

constexpr Step kPlainSetUp[] = {just(Step::PlacePlayer), just(Step::GroupOn), just(Step::SetTexts)};
// Used by levels 3 and 4. SetObjective also clears the people count, so pick-ups from an earlier
// level do not help to win this one.
constexpr Step kObjectiveSetUp[] = {just(Step::PlacePlayer), just(Step::GroupOn),
                                    just(Step::SetObjective), just(Step::SetTexts),
                                    just(Step::TrackGroup)};
// Level 5, the one list with ArmKillGate, which is how killGate() finds its row. Adding the step
// to another level's list would not give that level a gate of its own, since the search stops at
// the first match.
constexpr Step kKillGateSetUp[] = {just(Step::HealthBarOn),   just(Step::PlacePlayer),
                                   just(Step::GroupOn),       just(Step::SetTexts),
                                   just(Step::FightButtonOn), just(Step::TrackGroup),
                                   just(Step::SetObjective),  just(Step::ArmKillGate)};
// Shared by levels 6 to 9. Without SetObjective, the objective of 0 in those rows is not applied
// and the people count is not reset.
constexpr Step kTrackedSetUp[] = {just(Step::PlacePlayer), just(Step::GroupOn),
                                  just(Step::SetTexts), just(Step::TrackGroup)};
// Level 10 gets the health bar and the fight button as level 5 does, but neither an objective nor
// a gate.
constexpr Step kFightSetUp[] = {just(Step::HealthBarOn), just(Step::PlacePlayer),
                                just(Step::GroupOn),     just(Step::SetTexts),
                                just(Step::TrackGroup),  just(Step::FightButtonOn)};

// ---- Triggered() ------------------------------------------------------------------

constexpr Step kL2Triggered[] = {kPickUpSound, off(0), on(1), tell(LevelTexts::RunFromPrincipal),
                                 kUp};
constexpr Step kCountedTriggered[] = {just(Step::CountPickUp)};
// Unlike the swaps in levels 2 and 7, this one sets no text and does not call InstructionsUp, so
// the earlier instruction stays.
constexpr Step kL5Triggered[] = {kPickUpSound, off(0), on(1)};
// Stage 1 is left out on purpose of timing: l6InitExplosion switches it on with the blast, about 6
// s after this list runs, made up of the 5 s countdown and a further 1 s wait.
constexpr Step kL6Triggered[] = {off(0), after(Step::StartCountdown, kCountdownSeconds),
                                 tell(LevelTexts::CarAboutToExplode), kUp};
constexpr Step kL7Triggered[] = {sound(&LevelManager::m_PushAudio), off(0), on(1),
                                 tell(LevelTexts::TakeBagBack), kUp};
// Used by levels 9 and 10. InstructionsUp is called with no Tell before it, so the set-up's text
// is still the one in place.
constexpr Step kStageOneOffTriggered[] = {off(1), kUp};

// ---- TriggeredTwo() ---------------------------------------------------------------

constexpr Step kL1TriggeredTwo[] = {kPickUpSound, on(0), off(1), just(Step::MarkersOff)};
// Both stages go off, so unlike levels 1, 3 and 4 the player gets no stage 0 back.
constexpr Step kL2TriggeredTwo[] = {kPickUpSound, off(0), off(1), just(Step::MarkersOff)};
// The friends are set going before the cut is started, so they are already under way when its
// camera takes over at 1.5 s. The player's view is back at 4.5 s, after the 3 s cut.
constexpr Step kL3TriggeredTwo[] = {kPickUpSound,
                                    on(0),
                                    off(1),
                                    just(Step::MarkersOff),
                                    just(Step::FriendsStart),
                                    tell(LevelTexts::WaitForFriends),
                                    kUp,
                                    after(Step::CameraCut, kFriendsCutWait)};
// Level 3's list without the camera cut, so the player's view stays on throughout; a change to the
// shared steps has to be made in both.
constexpr Step kL4TriggeredTwo[] = {kPickUpSound,
                                    on(0),
                                    off(1),
                                    just(Step::MarkersOff),
                                    just(Step::FriendsStart),
                                    tell(LevelTexts::WaitForFriends),
                                    kUp};
// Level 5 retires stage 0 here and leaves stage 1 as it is. That gives the same result for stage 0
// whether or not Triggered() has already switched it off.
constexpr Step kL5TriggeredTwo[] = {kPickUpSound, off(0), just(Step::LaserOff),
                                    tell(LevelTexts::LaserOff), kUp};
// One list serves levels 6 and 7, because LaserOff takes the barrier from the row: m_l6Lazer in
// one, m_l7Lazer in the other. It retires stage 1, where level 5's list retires stage 0.
constexpr Step kLaserTriggeredTwo[] = {kPickUpSound, off(1), just(Step::LaserOff),
                                       tell(LevelTexts::LaserOff), kUp};

// ---- DoorTriggered() --------------------------------------------------------------

constexpr Step kL2Door[] = {tell(LevelTexts::PrincipalWarning), kUp};

using LM = LevelManager;

// find() goes by position, so the row of level n must stand at index n - 1, as level 5 does at
// kRows[4]; the level field is not checked against it. An empty list means that the level ignores
// that call. A row whose lists contain LaserOff must name a laser.
const LevelPlan::Row kRows[] = {
    {.level = 1,
     .marker = &LM::m_l1playerPosition,
     .group = &LM::m_l1Specifics,
     .groupField = "m_l1Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelOne,
     .startText = LevelTexts::LevelOne,
     .instructionText = LevelTexts::LevelOne,
     .objective = 0,
     .setUp = {},
     .triggered = {},
     .triggeredTwo = kL1TriggeredTwo,
     .door = {},
     .stageOneOffOnWin = false,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 2,
     .marker = &LM::m_l2PlayerPosition,
     .group = &LM::m_l2Specifics,
     .groupField = "m_l2Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelTwo,
     .startText = LevelTexts::LevelTwoStart,
     .instructionText = LevelTexts::LevelTwoInstruction,
     .objective = 0,
     .setUp = kPlainSetUp,
     .triggered = kL2Triggered,
     .triggeredTwo = kL2TriggeredTwo,
     .door = kL2Door,
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = true},
    {.level = 3,
     .marker = &LM::m_l3PlayerPosition,
     .group = &LM::m_l3Specifics,
     .groupField = "m_l3Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelThree,
     .startText = LevelTexts::LevelThreeStart,
     .instructionText = LevelTexts::LevelThreeInstruction,
     .objective = 1,
     .setUp = kObjectiveSetUp,
     .triggered = kCountedTriggered,
     .triggeredTwo = kL3TriggeredTwo,
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = true,
     .logsIndexTwice = false},
    {.level = 4,
     .marker = &LM::m_l4PlayerPosition,
     .group = &LM::m_l4Specifics,
     .groupField = "m_l4Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelFour,
     .startText = LevelTexts::LevelFourStart,
     .instructionText = LevelTexts::LevelFourInstruction,
     .objective = 1,
     .setUp = kObjectiveSetUp,
     .triggered = kCountedTriggered,
     .triggeredTwo = kL4TriggeredTwo,
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 5,
     .marker = &LM::m_l5PlayerPosition,
     .group = &LM::m_l5Specifics,
     .groupField = "m_l5Specifics",
     .laser = &LM::m_l5Lazer,
     .setUpCall = &LM::LevelFive,
     .startText = LevelTexts::LevelFiveStart,
     .instructionText = LevelTexts::LevelFiveInstruction,
     .objective = 2,
     .setUp = kKillGateSetUp,
     .triggered = kL5Triggered,
     .triggeredTwo = kL5TriggeredTwo,
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 6,
     .marker = &LM::m_l6PlayerPosition,
     .group = &LM::m_l6Specifics,
     .groupField = "m_l6Specifics",
     .laser = &LM::m_l6Lazer,
     .setUpCall = &LM::LevelSix,
     .startText = LevelTexts::LevelSixStart,
     .instructionText = LevelTexts::LevelSixInstruction,
     .objective = 0,
     .setUp = kTrackedSetUp,
     .triggered = kL6Triggered,
     .triggeredTwo = kLaserTriggeredTwo,
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 7,
     .marker = &LM::m_l7playerPosition,
     .group = &LM::m_l7Specifics,
     .groupField = "m_l7Specifics",
     .laser = &LM::m_l7Lazer,
     .setUpCall = &LM::LevelSeven,
     .startText = LevelTexts::LevelSeven,
     .instructionText = LevelTexts::LevelSeven,
     .objective = 0,
     .setUp = kTrackedSetUp,
     .triggered = kL7Triggered,
     .triggeredTwo = kLaserTriggeredTwo,
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 8,
     .marker = &LM::m_l8playerPosition,
     .group = &LM::m_l8Specifics,
     .groupField = "m_l8Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelEight,
     .startText = LevelTexts::LevelEightStart,
     .instructionText = LevelTexts::LevelEightInstruction,
     .objective = 0,
     .setUp = kTrackedSetUp,
     .triggered = {},
     .triggeredTwo = {},
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 9,
     .marker = &LM::m_l9playerPosition,
     .group = &LM::m_l9Specifics,
     .groupField = "m_l9Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelNine,
     .startText = LevelTexts::LevelNine,
     .instructionText = LevelTexts::LevelNine,
     .objective = 0,
     .setUp = kTrackedSetUp,
     .triggered = kStageOneOffTriggered,
     .triggeredTwo = {},
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
    {.level = 10,
     .marker = &LM::m_l10playerPosition,
     .group = &LM::m_l10Specifics,
     .groupField = "m_l10Specifics",
     .laser = nullptr,
     .setUpCall = &LM::LevelTen,
     .startText = LevelTexts::LevelTen,
     .instructionText = LevelTexts::LevelTen,
     .objective = 0,
     .setUp = kFightSetUp,
     .triggered = kStageOneOffTriggered,
     .triggeredTwo = {},
     .door = {},
     .stageOneOffOnWin = true,
     .rateUsOnWin = false,
     .logsIndexTwice = false},
};

// Taken from the table, so a row added at the end widens the range that find() accepts without a
// second edit.
constexpr int kLevels = static_cast<int>(std::size(kRows));

}  // namespace

// The range is tested before the index is formed: 1 gives kRows[0], 10 gives kRows[9], and 0 or 11
// gives null, which callers passing a stored level have to handle.
const LevelPlan::Row* LevelPlan::find(int level) {
    return level >= 1 && level <= kLevels ? &kRows[level - 1] : nullptr;
}

// The search runs on the first call and its result is kept in the static. The lambda's return type
// is written out as a reference so that the caller gets the table's own row; a deduced type would
// copy it. The match is level 5's row.
const LevelPlan::Row& LevelPlan::killGate() {
    static const Row& gate = []() -> const Row& {
        for (const Row& row : kRows)
            for (const Step& step : row.setUp)
                if (step.kind == Step::ArmKillGate) return row;
        // A reference cannot be null, so the lambda needs some real row to return on this path.
        return kRows[0];  // not reached: level 5 arms it
    }();
    return gate;
}
