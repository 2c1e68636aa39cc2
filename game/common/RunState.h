#pragma once
// What the game keeps for the whole run rather than in a scene: the level in
// progress, the level counters, the character chosen, the menu look, the guardian's
// route point, the enemy that may be killed from behind, the weapon drawn and the
// run's single reward and advertising controllers. One object, so that a fresh run
// (each test) starts from reset(). The classes the scenes and scenarios name keep
// their static members (LevelState.CurrentLevel, gameplay.count, ...) as references
// into it, and the names scenarios read are published from RunState.cpp.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/WeaponState.h"

namespace vh {
class GameObject;
class MediationManager;
}  // namespace vh
class TimeReward;

struct RunState {
    struct {
        bool level = false;    // the level in progress has been won
        int CurrentLevel = 0;  // 1-10: the stored level index plus 1
    } levelState;
    struct {
        bool isPlayerDead = false;
        int mCars = 0;
        int mHits = 0;
        int mPeople = 0;  // the current level's objective counter
        int mAnimals = 0;
        std::string mName;
        std::vector<std::string> Names;
    } levelObjects;
    struct {
        vh::Ref<vh::GameObject> mEnemy;  // the enemy that may be killed from behind
        bool existInstance = false;
        int PunchCounter = 0;
    } enemyManager;
    int count = 0;        // gameplay.count: the character on display, 0-3
    int modecheck = 0;    // mainmenu.modecheck: the menus' look, 0 standard, 1 alternate
    bool isShow = false;  // loadinBarMainMenu.isShow: the loading bar has been shown
    int lastpoint = 0;    // chasing.lastpoint: where chasers resume their route
    WeaponState weaponState = WeaponState::UNARMED;  // InAppWeaponManager.weaponState
    vh::Ref<TimeReward> timeReward;                  // TimeReward.instance
    vh::Ref<vh::MediationManager> mediationManager;  // MediationManager::Instance()

    // Back to the state a run starts in.
    void reset() { *this = RunState{}; }
};

// The classes' references into it are bound at compile time (they name members of
// an object of static storage), so they are good before any code runs.
inline RunState runState{};
