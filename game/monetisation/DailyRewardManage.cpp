/*
 * Runs the daily reward from the stored claim time and the stored day index. Start restores or
 * creates the claim time and sets the buttons, and Update drains the ring frame by frame. Once the
 * ring is empty, Update offers the stored day's button. AvailDailyReward pays that day, moves the
 * claim time a day ahead and refills the ring, which puts Update back into its countdown branch.
 */
#include "game/monetisation/DailyRewardManage.h"

#include "engine/anim/Animator.h"
#include "engine/clock/ClockSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"

using vh::Prefs;

VH_REGISTER_COMPONENT(DailyRewardManage) {
    c.method("AvailDailyReward", &DailyRewardManage::AvailDailyReward);
}

void DailyRewardManage::describe(vh::Fields& f) {
    f.field("myImage", myImage);
    f.field("timer", timer);
    f.field("DayCoin", DayCoin);
    f.field("coinText", coinText);
    f.field("claimedimg", claimedimg);
    // Run-time: the claim clock as text ("2024-02-29 13:05:09", "1.02:03:04").
    f.shown("dateFixed", dateFixed.toString());
    f.shown("currentTime", currentTime.toString());
    f.shown("remainingTime", remainingTime.toString());
    f.field("timeRemaining", timeRemaining);
    f.field("Days", Days);
}

void DailyRewardManage::Start() {
    // "year" stands for all six parts of the claim time, because storeNextClaim writes them
    // together.
    if (Prefs::HasKey(keys::Year)) {
        dateFixed = vh::DateTime(Prefs::GetInt(keys::Year), Prefs::GetInt(keys::Month),
                                 Prefs::GetInt(keys::Day), Prefs::GetInt(keys::Hour),
                                 Prefs::GetInt(keys::Minute), Prefs::GetInt(keys::Second));
    } else {
        dateFixed = vh::Clock::now().addHours(24);
        storeNextClaim();
    }
    restartCountdown();
    for (int i = 0; i < dayButtonCount(); ++i) buttonOf(i).interactable = false;
    const int storedDay = Prefs::GetInt(keys::Days);
    // The stored day is also the number of days claimed in this cycle: 3 means days 0 to 2 are
    // done, and child 2 is the latest of them.
    if (storedDay != 0)
        vh::Ref<vh::Image>(dayButton(storedDay - 1).GetComponent<vh::Image>())
            .require("day button Image")
            .sprite = claimedimg;
    else
        buttonOf(0).interactable = true;
    setAnimatorEnabled(0, storedDay == 0);
}

void DailyRewardManage::Update() {
    // The ring's fill, not the clock, decides between counting down and offering a reward.
    if (myImage->fillAmount() > 0) {
        // A full ring is one day, so each frame takes its own share of 86400 seconds: half a
        // second of frame time removes 0.5 / 86400.
        myImage->setFillAmount(myImage->fillAmount() -
                               vh::Time::deltaTime() / static_cast<float>(kSecondsPerDay));
        remainingTime = dateFixed - vh::Clock::now();
        timer->setText(countdownText(remainingTime));
    } else {
        // Runs again every frame until a claim refills the ring, so it must give the same result
        // when repeated.
        offerStoredDay();
    }
}

// Day 0 is offered by the start only; the ring running out opens days 1 and on.
void DailyRewardManage::offerStoredDay() {
    const int storedDay = Prefs::GetInt(keys::Days);
    for (int i = 1; i < dayButtonCount(); ++i) {
        if (i == storedDay) {
            buttonOf(i).interactable = true;
            setAnimatorEnabled(i, true);
        } else {
            buttonOf(i).interactable = false;
        }
    }
}

void DailyRewardManage::AvailDailyReward() {
    dateFixed = vh::Clock::now().addDays(1);
    storeNextClaim();
    restartCountdown();
    // The index is read before it is advanced below: the button, the coins and the message all
    // belong to the day being claimed.
    Days = Prefs::GetInt(keys::Days);
    vh::Ref<vh::Image>(dayButton(Days).GetComponent<vh::Image>())
        .require("day button Image")
        .sprite = claimedimg;
    // Day 2 pays kRewards[2], so a total of 150 becomes 450. The range test keeps the index inside
    // the table.
    if (Days >= 0 && Days < static_cast<int>(kRewards.size())) {
        const Reward& reward = kRewards[static_cast<std::size_t>(Days)];
        Prefs::SetInt(keys::TotalScore, Prefs::GetInt(keys::TotalScore) + reward.coins);
        coinText->setText(std::string(reward.message));
    }
    Prefs::SetInt(keys::Days, Days + 1);
    // Every day is locked again, the claimed one included, until the ring has run out.
    for (int i = 0; i < dayButtonCount(); ++i) {
        buttonOf(i).interactable = false;
        setAnimatorEnabled(i, false);
    }
    // Claiming day 5 stores 6, which equals kCycleLength, so the key is removed and 6 does not
    // stay behind as a day index.
    if (Prefs::GetInt(keys::Days) == kCycleLength) Prefs::DeleteKey(keys::Days);
}

std::string DailyRewardManage::countdownText(vh::TimeSpan remaining) {
    // The ring runs on frame time and the text on the clock, so the text may pass
    // the claim time a moment before the ring empties: never show negative parts.
    if (remaining < vh::TimeSpan()) remaining = vh::TimeSpan();
    return std::to_string(remaining.hours()) + " : " + std::to_string(remaining.minutes()) + " : " +
           std::to_string(remaining.seconds());
}

// Needs dateFixed to be set already. With six hours left, timeRemaining is 21600 and the fill is
// 21600 / 86400 = 0.25. A claim time already past gives zero or less, which leads Update to offer
// the reward.
void DailyRewardManage::restartCountdown() {
    currentTime = vh::Clock::now();
    remainingTime = dateFixed - currentTime;
    timeRemaining = static_cast<float>((dateFixed - currentTime).totalHours() * 3600);
    myImage->setFillAmount(timeRemaining / static_cast<float>(kSecondsPerDay));
}

// Start reads these six keys back in the same order. Anything finer than a second is dropped.
void DailyRewardManage::storeNextClaim() {
    Prefs::SetInt(keys::Year, dateFixed.year());
    Prefs::SetInt(keys::Month, dateFixed.month());
    Prefs::SetInt(keys::Day, dateFixed.day());
    Prefs::SetInt(keys::Hour, dateFixed.hour());
    Prefs::SetInt(keys::Minute, dateFixed.minute());
    Prefs::SetInt(keys::Second, dateFixed.second());
}

int DailyRewardManage::dayButtonCount() const {
    return DayCoin.require("DayCoin").transform().childCount();
}

// Throws with the child's index in the message when there is no such child, so callers get a
// usable object without testing for null.
vh::GameObject& DailyRewardManage::dayButton(int index) const {
    vh::Transform* child = DayCoin.require("DayCoin").transform().GetChild(index);
    if (!child) throw vh::MissingReference("DayCoin child " + std::to_string(index));
    return child->gameObject();
}

vh::Button& DailyRewardManage::buttonOf(int index) const {
    return vh::Ref<vh::Button>(dayButton(index).GetComponent<vh::Button>())
        .require(("DayCoin child " + std::to_string(index) + " Button").c_str());
}

void DailyRewardManage::setAnimatorEnabled(int index, bool enabled) const {
    vh::Ref<vh::Animator>(dayButton(index).GetComponent<vh::Animator>())
        .require(("DayCoin child " + std::to_string(index) + " Animator").c_str())
        .setEnabled(enabled);
}
