/*
 * Holds the wording shown to the player as compile-time string views over literals, so a view can
 * be stored in a level's row or step and stays valid for the whole run without copying. Being
 * inline, the constants can be included from several source files and still count as one
 * definition. They carry text only; which panel shows a text, and when, is decided by the code
 * that refers to it.
 */
#pragma once
// What the player is told in each level: start-panel and instruction texts,
// character for character as the level script shows them (stray spaces included).
#include <string_view>

namespace LevelTexts {

// A level with a single constant has one wording; the Start and Instruction suffixes mark levels
// whose two panels differ.
inline constexpr std::string_view LevelOne =
    "Step out from your room, Find a house map and beware of vossa!";

inline constexpr std::string_view LevelTwoStart =
    "You are feeling hungry, eat some fruit to escape from this scary vossa house.";
inline constexpr std::string_view LevelTwoInstruction =
    " Findout some food from the broken fridge and beware of Vossa.";
inline constexpr std::string_view LevelThreeStart =
    "OOH...  you need a bag, go findout your bag and beware of Vossa.";
inline constexpr std::string_view LevelThreeInstruction = "Find your bag";
// Adjacent literals are joined with nothing between them, so the space closing the first piece is
// what separates "these" from "places".
inline constexpr std::string_view LevelFourStart =
    " In the map, there are some highlighted place, find a laptop for the main door on these "
    "places.so, look at your first place.";
inline constexpr std::string_view LevelFourInstruction =
    "You have to find the laptop to the main door, so, look at your first place.";
inline constexpr std::string_view LevelFiveStart =
    " You have to find the torch to the main door. so, look at your first place and beware of "
    "Vossa.";
inline constexpr std::string_view LevelFiveInstruction =
    "You have to find the torch to the main door.so, look at your second place.";
inline constexpr std::string_view LevelSixStart =
    "Go and get some food on the ground floor and store it in  your bag and beware of Vossa.";
inline constexpr std::string_view LevelSixInstruction =
    "Go and get some food on the ground floor and store it in your bag.";
inline constexpr std::string_view LevelSeven =
    "You forgot your storybooks find the books and beware of Vossa.";
// Differs from the instruction text only by the space at the end, so the two views compare
// unequal.
inline constexpr std::string_view LevelEightStart =
    "You have to take your mother's necklace with you find it. ";
inline constexpr std::string_view LevelEightInstruction =
    "You have to take your mother's necklace with you find it.";
inline constexpr std::string_view LevelNine =
    "Go and look at the last highlighted place and find key. ";
inline constexpr std::string_view LevelTen = "Find the main door and beware of vossa.";

// Told while a level plays.
inline constexpr std::string_view PrincipalWarning =
    "Principal is coming for you. Run away and stay away from his catch radius!";
inline constexpr std::string_view RunFromPrincipal =
    "Run Away or Pricipal will catch you and will punish you!";
// The texts from here on have no level in their names, so several levels can refer to the same
// one.
inline constexpr std::string_view CarAboutToExplode = "Run away from Car, it is about to explode!";
inline constexpr std::string_view TakeBagBack = "Take bag back to your friend!";
inline constexpr std::string_view LaserOff = "Lazer is off now, you are good to go!";
inline constexpr std::string_view WaitForFriends = "Wait for your friends to come!";

}  // namespace LevelTexts
