// The house's door templates as content makes them: a player walks through an
// inner door and an outer door, the leaf swings out of the way and back, and the
// rooms behind switch as the faces say.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentDir.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/Instantiate.h"
#include "game/levels/DoorLeaf.h"
#include "game/levels/DoubleCheck.h"
#include "game/levels/InnerDoorOpenInside.h"
#include "game/levels/InnerDoorOpenOutside.h"
#include "game/levels/LevelManager.h"
#include "tests/game/levels/DoorFixture.h"

namespace story_testing {
namespace {

class DoorTemplates : public DoorScene {
protected:
    DoorTemplates() {
        vh::LoadError error;
        EXPECT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.reason;
    }
    vh::GameObject& place(const std::string& name) {
        vh::GameObject* d = vh::Instantiate(name, vh::Vec3(0), vh::vmath::identity());
        EXPECT_NE(d, nullptr);
        return *d;
    }
    static vh::GameObject& child(vh::GameObject& g, const std::string& path) {
        return g.transform().Find(path)->gameObject();
    }
};

TEST_F(DoorTemplates, AnInnerDoorLetsThePlayerThroughAndSwitchesTheRooms) {
    vh::GameObject& d = place("InnerDoor");
    vh::GameObject& room = make("StudyItems", nullptr, false);
    vh::GameObject& check = make("DoubleCheck", &room);
    check.AddComponent<DoubleCheck>().RoomItems = &room;
    vh::GameObject& corridor = make("CorridorItems");
    vh::GameObject& roomCheck = make("StudyCheck");
    vh::GameObject& corridorCheck = make("CorridorCheck");
    auto* out = child(d, "Volumes/Outside").GetComponent<InnerDoorOpenOutside>();
    auto* in = child(d, "Volumes/Inside").GetComponent<InnerDoorOpenInside>();
    ASSERT_TRUE(out && in);
    out->nextRoomItems = in->previousRoomItems = &room;
    out->previousRoomItems = &make("Nothing");
    in->nextRoomItems = &corridor;
    out->dCheck = in->dCheck = &roomCheck;
    out->innerDCheck = in->innerDCheck = &corridorCheck;
    auto* leaf = child(d, "Leaf").GetComponent<DoorLeaf>();
    frame();
    vh::GameObject& w = walker("Player");
    frame();
    stepTo(w, vh::Vec3(0, 1.2f, -1));
    EXPECT_TRUE(room.activeSelf());
    seconds(1);
    EXPECT_FLOAT_EQ(leaf->angle(), -90) << "swung away from the corridor";
    stepTo(w, vh::Vec3(0, 1.2f, 3));  // through the doorway, past the hidden room face
    seconds(5);
    EXPECT_FLOAT_EQ(leaf->angle(), 0) << "closed again";
    EXPECT_TRUE(child(d, "Volumes/Inside").activeSelf());
}

TEST_F(DoorTemplates, AnOuterDoorOpensForAnEnemyFromTheInside) {
    vh::GameObject& director = make("Director");
    director.AddComponent<vh::AudioSource>();
    director.AddComponent<LevelManager>();
    vh::GameObject& d = place("OuterDoor");
    auto* leaf = child(d, "Leaf").GetComponent<DoorLeaf>();
    frame();
    vh::GameObject& w = walker("Enemy");
    frame();
    stepTo(w, vh::Vec3(0, 1.2f, 1));
    seconds(1);
    EXPECT_FLOAT_EQ(leaf->angle(), 90);
    EXPECT_FALSE(child(d, "Volumes/Outside").activeSelf());
}

// Vossa walks the navigation mesh and never through the door volumes: the leaf
// opens for her by itself, away from her, keeps its side while she passes, and
// closes behind her, without switching any room.
TEST_F(DoorTemplates, AnInnerDoorLeafSwingsOpenForVossaAndClosesBehindHer) {
    vh::GameObject& d = place("InnerDoor");
    vh::GameObject& room = make("StudyItems", nullptr, false);
    auto* leaf = child(d, "Leaf").GetComponent<DoorLeaf>();
    ASSERT_EQ(leaf->openFor, "Enemy2");
    vh::GameObject& vossa = make("Vossa");
    vossa.tag = "Enemy2";
    vossa.transform().setPosition(vh::Vec3(0, 1, -6));
    vossa.AddComponent<vh::CapsuleCollider>().isTrigger = true;
    vossa.AddComponent<vh::Rigidbody>().isKinematic = true;
    frame();
    seconds(1);
    EXPECT_FLOAT_EQ(leaf->angle(), 0) << "she is still far off";
    for (float z : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        vossa.transform().setPosition(vh::Vec3(0, 1, z));
        seconds(0.6);
        EXPECT_FLOAT_EQ(leaf->angle(), -90)
            << "swung away from the corridor side she came from, at z " << z;
    }
    vossa.transform().setPosition(vh::Vec3(0, 1, 6));
    seconds(1);
    EXPECT_FLOAT_EQ(leaf->angle(), 0) << "closed behind her";
    EXPECT_FALSE(room.activeSelf());
    vossa.transform().setPosition(vh::Vec3(0, 1, 1));
    seconds(1);
    EXPECT_FLOAT_EQ(leaf->angle(), 90) << "from the room side it swings the other way";
}

}  // namespace
}  // namespace story_testing
