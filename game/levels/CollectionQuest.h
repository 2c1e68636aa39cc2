#pragma once
// A chain of pick-ups: each collected piece makes the next one appear at the next
// place, until the places run out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CollectionQuest : public vh::Component {
    VH_COMPONENT(CollectionQuest)

public:
    vh::Ref<vh::GameObject> Meat;                    // the piece each copy is made from
    std::vector<vh::Ref<vh::GameObject>> positions;  // where the pieces appear, in order

    void describe(vh::Fields& f) override;

    void StartQuest();
    void gotOne(vh::GameObject* obj);  // obj: the piece just collected

    int placed() const { return counter; }

private:
    vh::Routine starter();
    void placePiece(int place);

    int counter = 0;  // index of the next place
};
