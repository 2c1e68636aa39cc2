// The weapon button: eight draw and put-away sequences by selection index, each
// playing its body state at once and changing model and combo after its wait;
// the combo filled from a shorter list; the state flipping at every press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/InAppWeaponManager.h"
#include "game/player/StatusC.h"
#include "game/shell/gameplay.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using Clips = std::vector<std::string>;

// The scene the tests start from: a player with a body below it, four inactive weapon models below
// the body, and a manager wired to them. The manager's work is read from outside, through the
// body's animator state, the models' active flags, the attack component's combo and the static
// weapon state.
class WeaponArming : public ::testing::Test {
protected:
    // The recorder comes before the engine so that it is listening while the engine is built and
    // torn down. The object references below are initialised from engine in declaration order, so
    // they have to stay after it.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject& player = engine.createObject("Player");
    vh::GameObject& body = engine.createObject("Body", &player.transform());
    vh::GameObject& managerObject = engine.createObject("WeaponButtonHandler");
    std::vector<vh::GameObject*> weapons;
    vh::Animator* animator = nullptr;
    AttackTriggerC* attacks = nullptr;
    InAppWeaponManager* manager = nullptr;

    void SetUp() override {
        auto controller = std::make_shared<vh::AnimatorController>();
        controller->layers.emplace_back();
        for (const char* s : {"Idle", "PutWeapon", "ThrowAway_RH"})
            controller->layers.back().states.push_back({s, 1, true});
        animator = &body.AddComponent<vh::Animator>();
        animator->setController(controller);
        player.AddComponent<StatusC>();
        // The component is filled in before it is handed to the player, so its fields are set by
        // the time it is attached. The three punches also fix the number of combo slots: a draw or
        // put-away replaces the clips but keeps the length.
        auto made = std::make_unique<AttackTriggerC>();
        made->attackPoint = &engine.createObject("AttackPoint", &player.transform());
        made->attackCombo = {"punch0", "punch1", "punch2"};
        made->useMecanim = true;
        attacks = static_cast<AttackTriggerC*>(&player.addComponent(std::move(made)));
        attacks->setEnabled(false);  // only its combo list matters here
        for (const char* name : {"Knife", "Bat", "Pan", "Axe"}) {
            weapons.push_back(&engine.createObject(name, &body.transform()));
            weapons.back()->SetActive(false);
        }
        // The state is static and outlives any one manager. Starting from ARMED means that the
        // UNARMED seen later has to come from the new manager and not from a default value.
        InAppWeaponManager::weaponState = WeaponState::ARMED;  // a stale state from before
        manager = &managerObject.AddComponent<InAppWeaponManager>();
        manager->Player = &player;
        manager->FCAnim = {"knife0", "knife1", "knife2"};
        manager->SCAnim = {"bat0", "bat1"};
        manager->TCAnim = {"pan0"};
        manager->FRCAnim = {"axe0", "axe1", "axe2", "axe3"};
        manager->UnArmedAnim = {"fist0", "fist1"};
        manager->FCWeapon = weapons[0];
        manager->SCWeapon = weapons[1];
        manager->TCWeapon = weapons[2];
        manager->FRCWeapon = weapons[3];
        // A frame passes before the test body runs, and the log must still be empty after it, so a
        // test that compares the whole log sees only what its own presses caused.
        engine.frame(kFrame);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    }

    std::string bodyState() { return animator->GetCurrentAnimatorStateInfo().name; }
    // Calls the method by name through the registry. The result is true even when the method stops
    // on a missing reference, so that kind of failure has to be read from the log.
    void press() { ASSERT_TRUE(vh::ComponentRegistry::call(*manager, "SwitchWeapon", {})); }
};

TEST_F(WeaponArming, ACreatedManagerStartsUnarmed) {
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::UNARMED);
}

// The index is written to gameplay::count and also picks the entry of weapons to watch, so both
// must keep the same order. The waits are in seconds, from the press to the change of model and
// combo.
struct SequenceCase {
    int index;
    const char* state;
    float drawWait, putAwayWait;
    Clips armedCombo;  // three slots filled from the set's clips
};

class Sequences : public WeaponArming, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequences, DrawThenPutAway) {
    const SequenceCase c = GetParam();
    gameplay::count = c.index;
    vh::GameObject& weapon = *weapons[static_cast<std::size_t>(c.index)];

    press();
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::ARMED) << "flips at the press";
    engine.frame(kFrame);
    EXPECT_EQ(bodyState(), c.state) << "played at once";
    // Brackets the wait: for 0.8 s this stops at about 0.77 s, counting the frame above, with the
    // model and combo still untouched. The further 0.1 s below ends at about 0.87 s, when both
    // must have changed.
    engine.runSeconds(c.drawWait - 0.05, kFrame);
    EXPECT_FALSE(weapon.activeSelf());
    EXPECT_EQ(attacks->attackCombo, (Clips{"punch0", "punch1", "punch2"}));
    engine.runSeconds(0.1, kFrame);
    EXPECT_TRUE(weapon.activeSelf());
    EXPECT_EQ(attacks->attackCombo, c.armedCombo);
    for (vh::GameObject* other : weapons) {
        if (other == &weapon) continue;
        EXPECT_FALSE(other->activeSelf()) << other->name;
    }

    // Draw and put-away play the same body state, so the body goes back to Idle first; otherwise
    // the state left over from the draw would satisfy the check below.
    animator->Play("Idle");
    press();
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::UNARMED);
    engine.frame(kFrame);
    EXPECT_EQ(bodyState(), c.state);
    engine.runSeconds(c.putAwayWait - 0.05, kFrame);
    EXPECT_TRUE(weapon.activeSelf());
    engine.runSeconds(0.1, kFrame);
    EXPECT_FALSE(weapon.activeSelf());
    // Putting away fills the combo from UnArmedAnim and does not bring back the punches that were
    // there before the draw. Two clips in three slots start over, giving fist0, fist1, fist0.
    EXPECT_EQ(attacks->attackCombo, (Clips{"fist0", "fist1", "fist0"}));
}

// The sets have three, two, one and four clips for the same three slots: an exact fit, two that
// start over, and one whose last clip, axe3, is left out. Selections 2 and 3 put away in half the
// time they take to draw.
INSTANTIATE_TEST_SUITE_P(
    BySelection, Sequences,
    ::testing::Values(SequenceCase{0, "PutWeapon", 0.8f, 0.8f, {"knife0", "knife1", "knife2"}},
                      SequenceCase{1, "PutWeapon", 0.8f, 0.8f, {"bat0", "bat1", "bat0"}},
                      SequenceCase{2, "ThrowAway_RH", 0.8f, 0.4f, {"pan0", "pan0", "pan0"}},
                      SequenceCase{3, "ThrowAway_RH", 0.8f, 0.4f, {"axe0", "axe1", "axe2"}}));

TEST_F(WeaponArming, ASelectionOutsideTheFourOnlyFlipsTheState) {
    gameplay::count = 5;
    animator->Play("Idle");
    press();
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::ARMED);
    // One second is longer than the longest wait of 0.8 s, so a sequence started by mistake would
    // have shown itself by now.
    engine.runSeconds(1, kFrame);
    EXPECT_EQ(bodyState(), "Idle");
    for (vh::GameObject* w : weapons) EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(attacks->attackCombo, (Clips{"punch0", "punch1", "punch2"}));
    press();
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::UNARMED);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WeaponArming, ASecondPressDuringTheWaitRunsBothInTheOrderOfTheirWaits) {
    gameplay::count = 2;
    press();  // draw: 0.8 s
    engine.runSeconds(0.2, kFrame);
    press();  // put away: 0.4 s, so it finishes first
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::UNARMED);
    engine.runSeconds(0.45, kFrame);
    EXPECT_FALSE(weapons[2]->activeSelf());
    EXPECT_EQ(attacks->attackCombo, (Clips{"fist0", "fist1", "fist0"}));
    engine.runSeconds(0.2, kFrame);
    EXPECT_TRUE(weapons[2]->activeSelf()) << "the draw lands last";
    EXPECT_EQ(attacks->attackCombo, (Clips{"pan0", "pan0", "pan0"}));
}

TEST_F(WeaponArming, TheAttackComponentIsLookedUpAtEveryPress) {
    // With the field cleared and no frame run before the check, only the press itself can have
    // filled it again.
    manager->attackTrigger = nullptr;
    press();
    EXPECT_EQ(manager->attackTrigger.get(), attacks);
}

TEST_F(WeaponArming, AMissingPlayerFailsTheSequenceButTheStateHasFlipped) {
    manager->Player = nullptr;
    press();
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::ARMED);
    engine.runSeconds(1, kFrame);
    EXPECT_FALSE(weapons[0]->activeSelf());
    // The whole log is compared, so the press has to stop at its first use of Player, with no
    // delayed step left to report a second failure.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "MissingReference: WeaponButtonHandler/InAppWeaponManager.SwitchWeapon "
                  "stopped: Player is not set"});
}

TEST_F(WeaponArming, AMissingWeaponModelStopsTheDrawAfterTheClips) {
    manager->FCWeapon = nullptr;
    press();
    engine.runSeconds(1, kFrame);
    EXPECT_EQ(attacks->attackCombo, (Clips{"knife0", "knife1", "knife2"}))
        << "copied before the model";
    // The line names ArmFC and not SwitchWeapon: the model is first needed in the delayed part of
    // the draw, after the press has returned.
    EXPECT_TRUE(
        log.contains("MissingReference: WeaponButtonHandler/InAppWeaponManager.ArmFC stopped: "
                     "FCWeapon is not set"));
}

struct CopyCase {
    Clips source;
    std::size_t slots;
    Clips expected;
};

class CopyClips : public ::testing::TestWithParam<CopyCase> {};

// The slot that starts over takes clip 0 without moving on, so the next slot takes clip 0 again.
// Clips a, b therefore repeat as a b a: four slots give a b a a, and six give a b a a b a, which
// differs from taking the slot number modulo the clip count.
TEST_P(CopyClips, FillsEverySlotStartingOverAtClipZero) {
    const CopyCase c = GetParam();
    // The filler differs from the clips in the cases, so a slot that was skipped would show up as
    // "old".
    Clips combo(c.slots, "old");
    InAppWeaponManager::copyClips(c.source, combo);
    EXPECT_EQ(combo, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyClips,
                         ::testing::Values(CopyCase{{"a", "b"}, 3, {"a", "b", "a"}},
                                           CopyCase{{"a", "b"}, 4, {"a", "b", "a", "a"}},
                                           CopyCase{{"a", "b"}, 6, {"a", "b", "a", "a", "b", "a"}},
                                           CopyCase{{"a"}, 3, {"a", "a", "a"}},
                                           CopyCase{{"a", "b", "c", "d"},
                                                    2,
                                                    {"a", "b"}} /* the combo keeps its length */,
                                           CopyCase{{"a", "b"}, 0, {}}));

// With no clip zero to start over at, the old clips stay as they are and one log line is written.
TEST(CopyClipsEmpty, AnEmptySourceLeavesTheComboAndSaysSo) {
    vh::ScopedLogRecorder log;
    Clips combo{"x", "y"};
    InAppWeaponManager::copyClips({}, combo);
    EXPECT_EQ(combo, (Clips{"x", "y"}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
