#pragma once
// The daily reward calendar: six day buttons claimed one per day in order, with
// rising amounts, a ring and a text counting down to the next claim. The next
// claim time is kept in the store ("year" ... "second"), the day in "Days".
#include <array>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Button;
class Image;
class Text;
}  // namespace vh

class DailyRewardManage : public vh::Component {
    VH_COMPONENT(DailyRewardManage)

public:
    static constexpr double kSecondsPerDay = 86400;
    static constexpr int kCycleLength = 6;  // "Days" is deleted when it reaches this

    struct Reward {
        int coins;
        std::string_view message;
    };
    // By day index. Entry 6 stays out of reach while the cycle has six days.
    static constexpr std::array<Reward, 7> kRewards = {{
        {100, "You Got 100 Free Coins!"},
        {200, "You Got 200 Free Coins!"},
        {300, "You Got 300 Free Coins!"},
        {400, "You Got 400 Free Coins!"},
        {500, "You Got 500 Free Coins!"},
        {600, "You Got 600 Free Coins!"},
        {1000, "You Got 1000 Free Coins!"},
    }};

    vh::Ref<vh::Image> myImage;       // countdown ring: fill = part of a day left
    vh::Ref<vh::Text> timer;          // countdown text
    vh::Ref<vh::GameObject> DayCoin;  // child i is the button of day i
    vh::Ref<vh::Text> coinText;       // message of the last claim
    std::string claimedimg;           // sprite of a claimed day

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void AvailDailyReward();

    // "H : M : S" of a span, each part a plain integer (the hours part is the
    // hours component, 0-23). A span already over reads 0 : 0 : 0.
    static std::string countdownText(vh::TimeSpan remaining);

private:
    void restartCountdown();
    void storeNextClaim();
    int dayButtonCount() const;
    vh::GameObject& dayButton(int index) const;
    vh::Button& buttonOf(int index) const;
    void setAnimatorEnabled(int index, bool enabled) const;
    void offerStoredDay();

    vh::DateTime dateFixed;      // when the next claim becomes available
    vh::DateTime currentTime;    // of the last computation
    vh::TimeSpan remainingTime;  // dateFixed - now
    float timeRemaining = 0;     // seconds left, at start and at each claim
    int Days = 0;                // day index of the claim being made
};
