/*
 * Holds a fixed table of goals for the ten career levels and looks a plan up by level number.
 * Small builders make the goals: reach sets target and distance, press and fight start from it,
 * and winning marks the goal that ends the level. The table is built once, on the first lookup,
 * and then only read, so a caller can keep the reference it gets.
 */
#include "app/bot/LevelPlans.h"

namespace vh::app::bot {

namespace {

using Kind = Goal::Kind;
// The level number follows directly: L + "5/Torch/Stand" gives LevelManager/Level5/Torch/Stand.
// These strings are built during static initialisation, so a lookup must not run from another
// file's static initialiser, which may come first.
const std::string L = "LevelManager/Level";
const std::string kPickUp = "Controls/PickUpButton";
const std::string kPush = "Controls/PushButton";
const std::string kMake = "Controls/MakeItemButton";

Goal reach(std::string target, float within = 0.4f) {
    Goal g;
    g.target = std::move(target);
    g.within = within;
    return g;
}
// The kind stays Reach; the non-empty button is what sets this apart from a plain reach.
Goal press(std::string target, std::string button, float after, float within = 0.4f) {
    Goal g = reach(std::move(target), within);
    g.button = std::move(button);
    g.after = after;
    return g;
}
Goal fight(std::string group) {
    Goal g = reach(std::move(group), 1.4f);
    g.kind = Kind::Fight;
    return g;
}
// Works on its own copy, so it can wrap any builder; in the table it wraps the last goal of each
// plan.
Goal winning(Goal g) {
    g.wins = true;
    return g;
}

const std::vector<LevelPlan>& plans() {
    static const std::vector<LevelPlan> all = {
        {1,
         "the house map",  // the wall button beside the bedroom door, then the map
         {press(L + "1/Stage1/WallButton/Stand", kPush, 1),
          winning(reach(L + "1/Stage0/HouseMap", 1.2f))}},
        {2,
         "food from the fridge",
         {press(L + "2/Stage0/Fridge/Stand", kPickUp, 2.5f),
          winning(press(L + "2/Stage1/StoveMarker", kMake, 3,
                        2.5f))}},  // the stove itself is in the way
        {3,
         "the bag",
         {reach(L + "3/Stage1/CorridorReport", 0.6f),
          winning(press(L + "3/Stage0/BagPlace/Stand", kPickUp, 1.5f))}},
        {4,
         "the laptop",
         {reach(L + "4/Stage1/StudyDoorReport"),
          winning(press(L + "4/Stage0/LaptopPlace/Stand", kPickUp, 1.5f))}},
        {5,
         "the fight and the torch",
         {fight(L + "5/Enemies"), press(L + "5/Stage0/WallButton/Stand", kPush, 0.5f, 0.6f),
          press(L + "5/Torch/Stand", kPickUp, 1),
          winning(press(L + "5/Stage1/PutDown/Stand", kPickUp, 1.5f, 0.6f))}},
        {6,
         "the car and the gate",
         {press(L + "6/Stage1/Bowl/Stand", kPickUp, 1),
          press(L + "6/Stage0/CarPush/Stand", kPush, 0.5f, 0.6f),
          winning(reach(L + "6/Explosion/StreetGate", 1.2f))}},  // away before the car goes up
        {7,
         "the storybooks",
         {press(L + "7/Stage0/Books/Stand", kPickUp, 1),
          winning(press(L + "7/Stage1/FriendSpot", kMake, 3,
                        1.2f))}},  // the make button comes 2 s after
        {8, "the necklace", {winning(reach(L + "8/Necklace", 1.2f))}},
        {9,
         "the key and the bullies",
         {press(L + "9/Stage1/Key/Stand", kPickUp, 1),
          press(L + "9/Bullies/PushSpot/PushBully/Stand", kPush, 0.5f, 0.6f),
          reach(L + "9/Bullies/Bully4", 0.9f),  // caught where he runs to
          winning(reach(L + "9/MainDoor", 1.2f))}},
        {10,
         "the fire at the door",
         {fight(L + "10/Enemies"), press(L + "10/Stage1/FireExtinguisher/Stand", kPickUp, 1),
          winning(press(L + "10/DoorFire/Stand", kPickUp, 3.5f, 0.6f))}},  // the spray takes 3 s
    };
    return all;
}

}  // namespace

// Matches the level field, not the position, so rows can be reordered; of two rows with one number
// the first wins. Level 11 gets the shared plan with no goals.
const LevelPlan& planFor(int level) {
    static const LevelPlan none;
    for (const LevelPlan& p : plans())
        if (p.level == level) return p;
    return none;
}

}  // namespace vh::app::bot
