/*
 * Holds one constant row per career level and finds it by a straight scan, so callers read a
 * level's rules from the table instead of branching on its number.
 */
#include "game/player/PlayerLevelRole.h"

#include <iterator>
#include <limits>

namespace {

using Push = PlayerLevelRole::Push;
using PickUpReport = PlayerLevelRole::PickUpReport;

// NaN equals nothing, itself included, so a reader must test for this value with std::isnan and
// not with ==.
constexpr float kFaceTheVolume = std::numeric_limits<float>::quiet_NaN();

constexpr PlayerLevelRole::Row kRows[] = {
    {1, Push::WallButton, 180, PickUpReport::DoorThenTriggered, false, false, false},
    {2, Push::WallButton, 90, PickUpReport::DoorThenTriggered, false, false, true},
    {3, Push::WallButton, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, false, false},
    {4, Push::WallButton, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, false, false},
    {5, Push::WallButton, kFaceTheVolume, PickUpReport::DoorThenTriggered, true, true, false},
    {6, Push::HandPull, kFaceTheVolume, PickUpReport::TriggeredTwo, false, false, false},
    {7, Push::WallButton, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, false, true},
    {8, Push::WallButton, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, false, false},
    {9, Push::Bully, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, false, false},
    {10, Push::None, kFaceTheVolume, PickUpReport::DoorThenTriggered, false, true, false},
};

}  // namespace

const PlayerLevelRole::Row* PlayerLevelRole::find(int level) {
    for (const Row& row : kRows)
        if (row.level == level) return &row;
    // Reached for a number outside 1 to 10, such as 0 or 11; callers must check for it.
    return nullptr;
}
