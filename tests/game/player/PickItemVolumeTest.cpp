// Interaction volumes: what each kind announces to the player's item handler,
// which flag wins when several are set, and who may set them off.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "tests/game/player/PlayerSceneFixture.h"

using namespace player_testing;
using vh::Vec3;

namespace {

constexpr float kTolerance = 1e-4f;

// Carries the names of the volume's own flags. They default to false, so a case lists only the
// ones it sets.
struct VolumeFlags {
    bool pickupItem = false, placeItem = false, throwParticles = false, PlayAnimation = false,
         Trigger = false, requirePosition = false;
};

// The possible outcomes of entering a volume. The test turns each one into the full set of things
// the player, the buttons and the director should show, including what must stay untouched.
enum class Offer { None, PickUp, PickUpWithPose, PutDown, Fire, PushPlace, DirectorOnly };

struct VolumeCase {
    const char* what;
    VolumeFlags flags;
    Offer expected;
};

class VolumeKinds : public PlayerScene, public ::testing::WithParamInterface<VolumeCase> {};

// The flags are tried in the order pickupItem, placeItem, throwParticles, PlayAnimation, Trigger,
// and the first one set decides alone. requirePosition is no kind of its own: it adds the stand
// pose to a pick-up and does nothing without one.
TEST_P(VolumeKinds, TheFirstSetFlagDecidesWhatIsOffered) {
    const VolumeCase& c = GetParam();
    vh::GameObject& item = sceneItem("Book");
    // Under the director, so a plain trigger finds it above itself.
    pickItem& v =
        volume("Volume", {3, 0, 4}, vh::vmath::euler(0, 45, 0), &directorObject->transform());
    v.item = &item;
    v.m_Animation = 2;
    v.pickupItem = c.flags.pickupItem;
    v.placeItem = c.flags.placeItem;
    v.throwParticles = c.flags.throwParticles;
    v.PlayAnimation = c.flags.PlayAnimation;
    v.Trigger = c.flags.Trigger;
    v.requirePosition = c.flags.requirePosition;
    // The volume's first child marks where the player should stand. Its world pose is read before
    // the entry, and since the volume is moved and turned by 45 degrees, a pose that was not
    // handed over cannot be mistaken for one that was.
    const Vec3 markerPosition = v.transform().GetChild(0)->position();
    const vh::Quat markerRotation = v.transform().GetChild(0)->rotation();

    enter(v);

    const bool announcesPose =
        c.expected == Offer::PickUpWithPose || c.expected == Offer::PushPlace;
    const bool announcesPosition =
        announcesPose || c.expected == Offer::PutDown || c.expected == Offer::Fire;
    // Fire hands over a position but no rotation; a plain pick-up hands over neither.
    const bool announcesRotation = announcesPose || c.expected == Offer::PutDown;
    // What is not announced must keep its initial value, here the zero vector and below the
    // identity rotation.
    EXPECT_EQ(movement->m_Position, announcesPosition ? markerPosition : Vec3(0));
    EXPECT_LT(vh::vmath::angle(movement->m_Rotation,
                               announcesRotation ? markerRotation : vh::vmath::identity()),
              0.01f);
    const bool picks = c.expected == Offer::PickUp || c.expected == Offer::PickUpWithPose;
    // A fire has no item to take, so the volume's own object is handed over in its place. A
    // put-down leaves the item empty and is recognised by its flag.
    EXPECT_EQ(movement->m_Item.get(), picks                       ? &item
                                      : c.expected == Offer::Fire ? &v.gameObject()
                                                                  : nullptr);
    EXPECT_EQ(movement->placeItem, c.expected == Offer::PutDown);
    EXPECT_EQ(movement->throwParticles, c.expected == Offer::Fire);
    const bool announces = picks || c.expected == Offer::PutDown || c.expected == Offer::Fire;
    // The animation code goes with the offers that show the pick-up button. A push place has its
    // own button and leaves the code at 0, although the volume's is 2.
    EXPECT_EQ(movement->m_Animation, announces ? 2 : 0);
    EXPECT_EQ(pickUpButton->activeSelf(), announces);
    EXPECT_EQ(pushButton->activeSelf(), c.expected == Offer::PushPlace);
    EXPECT_EQ(director->calls, c.expected == Offer::DirectorOnly ? Calls{"TriggeredTwo"} : Calls{});
}

// After the single flags, each pair sets two neighbours in the order of precedence, so swapping
// any two neighbouring checks in the handler makes a case fail.
INSTANTIATE_TEST_SUITE_P(
    PickItem, VolumeKinds,
    ::testing::Values(
        VolumeCase{"pick-up", {.pickupItem = true}, Offer::PickUp},
        VolumeCase{"pick-up with stand pose",
                   {.pickupItem = true, .requirePosition = true},
                   Offer::PickUpWithPose},
        VolumeCase{"put-down place", {.placeItem = true}, Offer::PutDown},
        VolumeCase{"fire", {.throwParticles = true}, Offer::Fire},
        VolumeCase{"push place", {.PlayAnimation = true}, Offer::PushPlace},
        VolumeCase{"plain trigger", {.Trigger = true}, Offer::DirectorOnly},
        VolumeCase{"no flag", {}, Offer::None},
        VolumeCase{
            "pick-up wins over put-down", {.pickupItem = true, .placeItem = true}, Offer::PickUp},
        VolumeCase{
            "put-down wins over fire", {.placeItem = true, .throwParticles = true}, Offer::PutDown},
        VolumeCase{
            "fire wins over push", {.throwParticles = true, .PlayAnimation = true}, Offer::Fire},
        VolumeCase{
            "push wins over trigger", {.PlayAnimation = true, .Trigger = true}, Offer::PushPlace},
        VolumeCase{"stand pose alone does nothing", {.requirePosition = true}, Offer::None}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "put-down place" becomes
        // put_down_place. Two descriptions must not become equal this way, because parameter names
        // have to be unique.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Calls the handler directly with a collider whose object is tagged Enemy, so the result depends
// on the handler's own check and not on the physics.
TEST_F(PlayerScene, OnlyThePlayerSetsAVolumeOff) {
    vh::GameObject& item = sceneItem("Book");
    pickItem& v = volume("Volume", {3, 0, 4}, vh::vmath::identity(), &directorObject->transform());
    v.item = &item;
    v.pickupItem = true;
    vh::GameObject& dog = engine.createObject("Dog");
    dog.tag = "Enemy";
    v.OnTriggerEnter(dog.AddComponent<vh::BoxCollider>());
    EXPECT_FALSE(movement->m_Item);
    EXPECT_FALSE(pickUpButton->activeSelf());

    // The pick-up flag would win over Trigger, so it is cleared to reach the path that reports to
    // the director.
    v.pickupItem = false;
    v.Trigger = true;
    v.OnTriggerEnter(*dog.GetComponent<vh::BoxCollider>());
    EXPECT_TRUE(director->calls.empty());
}

// The volume is found and set off by the physics world as the player walks in;
// what a volume lacks stops its entry with one log line, and the game plays on.
struct WalkingPlayerScene : PlayerScene {
    vh::CharacterController* capsule = nullptr;
    // Runs after the base scene is built. The controller gives the player a body that the physics
    // can find, and two frames pass before a test moves it.
    WalkingPlayerScene() {
        capsule = &player->AddComponent<vh::CharacterController>();
        engine.runFrames(2);
    }
    // The player is set down inside the volume and not walked there; the frames that follow let
    // the physics notice the overlap and raise the entry.
    void walkInto(const pickItem& v) {
        player->transform().setPosition(v.transform().position());
        engine.runFrames(3);
    }
};

TEST_F(WalkingPlayerScene, WalkingIntoAPickUpVolumeOffersTheItem) {
    vh::GameObject& item = sceneItem("Pan");
    pickItem& v = volume("PanVolume");
    v.pickupItem = true;
    v.item = &item;
    walkInto(v);
    EXPECT_EQ(movement->m_Item.get(), &item);
    EXPECT_TRUE(pickUpButton->activeSelf());
    // Leaving changes nothing: the button stays until pressed.
    player->transform().setPosition({0, 0, -20});
    engine.runFrames(3);
    EXPECT_TRUE(pickUpButton->activeSelf());
}

TEST_F(WalkingPlayerScene, AVolumeWithoutItsButtonOrMarkerStopsWithOneLogLine) {
    vh::GameObject& item = sceneItem("Pan");
    pickItem& noButton = volume("NoButton");
    noButton.pickupItem = true;
    noButton.item = &item;
    // The item stays set and only the button list is emptied, so the entry fails at its last step,
    // after the item has been announced.
    noButton.pickup.clear();
    walkInto(noButton);
    EXPECT_EQ(movement->m_Item.get(), &item);  // the announcement before the failing step stays
    EXPECT_FALSE(pickUpButton->activeSelf());
    EXPECT_EQ(
        log.count(
            "MissingReference: NoButton/pickItem.OnTriggerEnter stopped: pickup[0] is not set"),
        1);

    pickItem& noMarker = volume("NoMarker");
    vh::Transform* marker = noMarker.transform().GetChild(0);
    // A push place needs the marker for the stand pose, so without it the entry stops before the
    // push button is shown.
    engine.Destroy(marker->gameObject());
    noMarker.PlayAnimation = true;
    // Takes the player out of the first volume and lets frames pass, so the next entry starts from
    // outside; the destroyed marker is gone by then too.
    player->transform().setPosition({0, 0, -20});
    engine.runFrames(3);
    walkInto(noMarker);
    EXPECT_FALSE(pushButton->activeSelf());
    EXPECT_EQ(log.count("MissingReference: NoMarker/pickItem.OnTriggerEnter stopped: the stand "
                        "marker (first child) is not set"),
              1);
}

TEST_F(WalkingPlayerScene, APlainTriggerWithoutADirectorAboveItReportsNothing) {
    // The scene does have a director, but this volume is not placed under it. The search goes
    // upwards from the volume only, so the entry finds none and stops.
    pickItem& v = volume("LooseTrigger");
    v.Trigger = true;
    walkInto(v);
    EXPECT_TRUE(director->calls.empty());
    EXPECT_EQ(log.count("MissingReference: LooseTrigger/pickItem.OnTriggerEnter stopped: "
                        "EnterIntoTrigger is not set"),
              1);
}

}  // namespace
