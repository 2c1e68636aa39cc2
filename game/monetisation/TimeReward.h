#pragma once
// The timed coin gift: one claim button that fills again a fixed number of
// minutes after each claim. One instance lives for the whole run (the first
// created); its countdown keeps running in every scene, but its canvas shows
// only in the main menu. The wait is not stored: each run starts a fresh one.
#include <string>

#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/common/RunState.h"

namespace vh {
class Button;
class Text;
}  // namespace vh

class TimeReward : public vh::Component {
    VH_COMPONENT(TimeReward)

public:
    static inline vh::Ref<TimeReward>& instance = runState.timeReward;  // the run's single one

    int timeInMinutes = 10;           // minutes between claims
    int rewardCoins = 20;             // coins per claim
    vh::Ref<vh::Button> claimButtom;  // the claim button
    vh::Ref<vh::Text> displayText;    // countdown or claim prompt
    vh::Ref<vh::Text> coinText;       // message of the last claim
    std::string sound_coins;          // claim clip

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void ClaimReward();

    // "M : S" of a span, plain integers; the hours part is not shown.
    static std::string countdownText(vh::TimeSpan remaining);

private:
    vh::DateTime targetTime;     // when the next claim becomes available
    vh::TimeSpan remainingTime;  // targetTime - now
};
