/*
 * Runs a chain in which one piece is placed after a delay and each report of a collected piece
 * places the next. The counter holds the next index and links the coroutine to gotOne.
 */
#include "game/levels/CollectionQuest.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"

VH_REGISTER_COMPONENT(CollectionQuest) {
    c.method("StartQuest", &CollectionQuest::StartQuest);
    c.method("gotOne", &CollectionQuest::gotOne);
}

namespace {
constexpr float kFirstPieceDelay = 1;  // s
}

void CollectionQuest::describe(vh::Fields& f) {
    f.field("Meat", Meat);
    f.field("positions", positions);
    f.field("counter", counter);  // run-time: the index of the next place
}

void CollectionQuest::StartQuest() { StartCoroutine(starter(), "starter"); }

vh::Routine CollectionQuest::starter() {
    co_await vh::seconds(kFirstPieceDelay);
    // Starting the quest again goes back to the first place.
    counter = 0;
    placePiece(0);
    counter = 1;
}

void CollectionQuest::gotOne(vh::GameObject* obj) {
    if (obj)
        gameObject().engine().Destroy(*obj);
    else
        vh::Log::write("CollectionQuest: gotOne was given no piece");
    // With three places, the first two pick-ups place pieces 1 and 2; at the third the counter is
    // 3 and nothing new appears.
    if (counter < static_cast<int>(positions.size())) {
        placePiece(counter);
        ++counter;
    }
}

void CollectionQuest::placePiece(int place) {
    // gotOne checks the range itself, so this catches the first piece when positions is empty.
    if (place >= static_cast<int>(positions.size()))
        throw vh::MissingReference("positions[" + std::to_string(place) + "]");
    const vh::Vec3 where =
        positions[static_cast<std::size_t>(place)].require("positions").transform().position();
    vh::Instantiate(Meat.require("Meat"), where, vh::vmath::identity());
}
