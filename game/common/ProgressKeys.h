#pragma once
// Every key the game keeps in the preferences store, under one name each, so a
// misspelt key is a compile error rather than a silent fresh value.
#include <array>
#include <string_view>

namespace keys {

// Career progress.
inline constexpr std::string_view Level = "Level";            // int: index 0-9 of the level to play
inline constexpr std::string_view SavedQuest = "SavedQuest";  // int: highest unlocked level index
inline constexpr std::string_view TotalScore = "TotalScore";  // int: coin balance
inline constexpr std::string_view Scene = "Scene";  // string: the scene "Loading" opens next
inline constexpr std::string_view Skip = "skip";    // int: 1 = the next failure offers the skip

// Modes and menus.
inline constexpr std::string_view FreeMode = "FreeMode";          // int: 1 = free mode chosen last
inline constexpr std::string_view FreeModeLock = "FreeModeLock";  // string: "unlocked" = open
inline constexpr std::string_view Quest = "Quest";                // int: free-mode story marker
inline constexpr std::string_view Mode = "Mode";            // int: main-menu look, 1 = alternate
inline constexpr std::string_view Tutorial = "Tutorial";    // int: 1 = first tutorial finished
inline constexpr std::string_view OnBoardMM = "OnBoardMM";  // int, presence: menu hint dismissed
inline constexpr std::string_view OnBoardCr = "OnBoardCr";  // int, presence: select hint dismissed
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";  // int: 1 = accepted

// Owned characters 1-3 of the selection screen (character 0 is always free).
inline constexpr std::string_view Car1 = "car1";
inline constexpr std::string_view Car2 = "car2";
inline constexpr std::string_view Car3 = "car3";
inline constexpr std::array<std::string_view, 3> Cars = {Car1, Car2, Car3};  // Cars[i - 1]

// Daily rewards: the next claimable local date-time, and the claims in this cycle.
inline constexpr std::string_view Days = "Days";
inline constexpr std::string_view Year = "year";  // presence tested
inline constexpr std::string_view Month = "month";
inline constexpr std::string_view Day = "day";
inline constexpr std::string_view Hour = "hour";
inline constexpr std::string_view Minute = "minute";
inline constexpr std::string_view Second = "second";

// Reward request flags (int, 1 = pending), consumed one per payout in this order.
inline constexpr std::string_view Watchvideo = "Watchvideo";  // 100 coins
inline constexpr std::string_view Doublecoin = "Doublecoin";  // 200 coins
inline constexpr std::string_view Skipit = "Skipit";
inline constexpr std::string_view Skiplvlgameplay = "Skiplvlgameplay";
inline constexpr std::string_view FreeModeReward = "FreeModeReward";
inline constexpr std::array<std::string_view, 5> RewardRequestFlags = {
    Watchvideo, Doublecoin, Skipit, Skiplvlgameplay, FreeModeReward};

}  // namespace keys
