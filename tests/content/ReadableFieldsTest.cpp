// The fields a scenario's `expect field` reads, class by class, run-time state and
// shared values included. A field that drops out of its class's describe()
// becomes unreadable to every scenario; this list notices it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene_data/FieldAccess.h"

namespace {

// One row of the table: a class by its registered name, and the field names looked for in what
// FieldAccess::fieldNames() returns for it. A dotted name such as "elementEffective.effective" is
// compared as one whole string, like the others.
struct ReadableFields {
    const char* className;
    std::vector<std::string> fields;
};

// Names are compared exactly, capitals and odd spellings included, so "interstititalId" or
// "claimButtom" can change here only together with the name the class itself gives. Renaming a
// field therefore means editing its row too. The check runs one way: a field that a class offers
// but no row lists passes unnoticed, so a newly needed field has to be added by hand.
const std::vector<ReadableFields> kReadable = {
    {"MediationManager",
     {"Instance", "bannerId1", "nativeBannerId", "interstititalId", "interstitialId2", "rewdId",
      "bannerView", "nativeBannerView", "interstitialAd", "interstitialAd2",
      "pendingInterstitialCallback", "rewardedAd", "callBack", "appOpenAd1", "appOpenExpireTime",
      "APPOPEN_TIMEOUT", "issdkinitialize", "showAppOpenAd"}},
    {"DailyRewardManage",
     {"myImage", "dateFixed", "currentTime", "remainingTime", "timeRemaining", "timer", "DayCoin",
      "coinText", "Days", "claimedimg"}},
    {"TimeReward",
     {"instance", "timeInMinutes", "rewardCoins", "claimButtom", "displayText", "coinText",
      "sound_coins", "targetTime", "remainingTime"}},
    {"PrincipalMotor", {"waypoint", "hasStartAnim", "player", "agent", "position", "Startchase"}},
    {"VehicleAIMotor", {"Radius", "waypoint", "player", "agent", "position", "Startchase"}},
    {"StatusC",
     {"characterName",
      "questProgress",
      "characterId",
      "level",
      "atk",
      "def",
      "matk",
      "mdef",
      "exp",
      "maxExp",
      "maxHealth",
      "health",
      "maxMana",
      "mana",
      "statusPoint",
      "minimapMark",
      "dead",
      "mainModel",
      "addAtk",
      "addDef",
      "addMatk",
      "addMdef",
      "addHPpercent",
      "addMPpercent",
      "deathBody",
      "spawnPointName",
      "buffAtk",
      "buffDef",
      "buffMatk",
      "buffMdef",
      "weaponAtk",
      "weaponMatk",
      "poison",
      "silence",
      "web",
      "stun",
      "freeze",
      "dodge",
      "brave",
      "barrier",
      "mbarrier",
      "faith",
      "poisonEffect",
      "silenceEffect",
      "stunEffect",
      "webbedUpEffect",
      "levelManager",
      "requireCount",
      "stunAnimation",
      "webbedUpAnimation",
      "elementEffective.elementName",
      "elementEffective.effective",
      "statusResist.poisonResist",
      "statusResist.silenceResist",
      "statusResist.webResist",
      "statusResist.stunResist",
      "useMecanim"}},
    {"mainmenu", {"modecheck", "exitpanel"}},
    {"loadinBarMainMenu", {"isShow", "isStartLoading"}},
    {"gameplay", {"count"}},
    {"chasing", {"lastpoint", "currentTarget"}},
    {"CatchRadius", {"Trigger", "catching", "wait"}},
    {"pickItem", {"Trigger", "listener", "trigger"}},
    {"PlayerMovement", {"trigger"}},
    {"inAppPurchaseController", {"CurrentChoice"}},
    {"CollectionQuest", {"Meat", "positions", "counter"}},
    {"QuestProgress", {"playerList", "player", "RotCam", "startFollow", "time"}},
    {"PointsAndDestinations", {"player"}},
    {"CutsceneManager", {"speed", "scene.actor", "scene.initialPoint", "started", "questNo"}},
    {"MovieMaker", {"focusCam"}},
    {"HomePopUp", {"playerList", "Mate", "Child", "leaveCallButton", "player", "startFlow"}},
    {"MyWayPointManager", {"currentTarget"}},
    {"DoubleCheck", {"RoomItems", "count", "time", "PlayerEntered"}},
};

TEST(ReadableFields, EveryListedFieldIsReadableByName) {
    for (const ReadableFields& c : kReadable) {
        // A class that is not registered ends the whole test here, and the rows after it are not
        // checked in that run. The class name is printed to tell which row stopped it.
        ASSERT_NE(vh::ComponentRegistry::instance().find(c.className), nullptr) << c.className;
        const std::vector<std::string> names = vh::FieldAccess::fieldNames(c.className);
        // A missing field fails without stopping, so one run reports the missing fields of a row
        // together and goes on to the next class. If "Startchase" dropped out of VehicleAIMotor,
        // the message would read "VehicleAIMotor.Startchase is not readable", and its other five
        // fields would still be looked up.
        for (const std::string& field : c.fields)
            EXPECT_NE(std::find(names.begin(), names.end(), field), names.end())
                << c.className << "." << field << " is not readable";
    }
}

}  // namespace
