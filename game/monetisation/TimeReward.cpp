/*
 * Counts down to a target time on the engine clock and pays coins into the stored total on a
 * claim. The first instance to reach Start takes the shared reference and sets the first target; a
 * later one destroys itself. Update compares clock and target each frame to choose between prompt
 * and countdown, and ClaimReward moves the target ahead, which puts Update back on the countdown.
 */
#include "game/monetisation/TimeReward.h"

#include "engine/audio/AudioSource.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(TimeReward) { c.method("ClaimReward", &TimeReward::ClaimReward); }

namespace {
constexpr std::string_view kMenuScene = "MainMenu";
// The message names 20 coins whatever the claim paid.
constexpr std::string_view kClaimMessage = "You Got 20 Free Coins!";
}  // namespace

void TimeReward::describe(vh::Fields& f) {
    f.field("timeInMinutes", timeInMinutes);
    f.field("rewardCoins", rewardCoins);
    f.field("claimButtom", claimButtom);
    f.field("displayText", displayText);
    f.field("coinText", coinText);
    f.field("sound_coins", sound_coins);
    // Run-time: the shared instance and the wait, as text ("2024-02-29 13:05:09", "00:09:59").
    f.shownRef("instance", instance.get());
    f.shown("targetTime", targetTime.toString());
    f.shown("remainingTime", remainingTime.toString());
}

void TimeReward::Start() {
    if (!instance) {
        instance = this;
        targetTime = vh::Clock::now().addMinutes(timeInMinutes);
        gameObject().engine().DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        gameObject().engine().Destroy(gameObject());
    }
}

void TimeReward::Update() {
    vh::Ref<vh::Canvas>(GetComponent<vh::Canvas>())
        .require("Canvas")
        .setEnabled(gameObject().engine().scenes().activeSceneName() == kMenuScene);
    const vh::DateTime now = vh::Clock::now();
    // A wait that ends exactly now counts as over, so the span computed below is above zero.
    // remainingTime keeps its last value once the wait has ended.
    if (targetTime <= now) {
        claimButtom->interactable = true;
        displayText->setText("Claim " + std::to_string(rewardCoins) + " coins: ➠");
    } else {
        remainingTime = targetTime - now;
        displayText->setText(countdownText(remainingTime));
    }
}

void TimeReward::ClaimReward() {
    targetTime = vh::Clock::now().addMinutes(timeInMinutes);
    Prefs::SetInt(keys::TotalScore, Prefs::GetInt(keys::TotalScore) + rewardCoins);
    // Update only turns the button on, so it has to be turned off here or it would stay clickable
    // through the new wait.
    claimButtom->interactable = false;
    vh::Ref<vh::AudioSource>(GetComponent<vh::AudioSource>())
        .require("AudioSource")
        .PlayOneShot(sound_coins, 1);
    coinText->setText(std::string(kClaimMessage));
}

// The numbers are not padded: 9 minutes 5 seconds reads "9 : 5", and so does 1 hour 9 minutes 5
// seconds.
std::string TimeReward::countdownText(vh::TimeSpan remaining) {
    return std::to_string(remaining.minutes()) + " : " + std::to_string(remaining.seconds());
}
