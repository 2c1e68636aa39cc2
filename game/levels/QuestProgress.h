#pragma once
// Picks the active player model once and keeps that model's spare camera off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class QuestProgress : public vh::Component {
    VH_COMPONENT(QuestProgress)

public:
    // The selectable player models; the scene fills the three entries.
    std::vector<vh::Ref<vh::GameObject>> playerList = std::vector<vh::Ref<vh::GameObject>>(3);
    vh::Ref<vh::GameObject> player;  // the chosen model
    vh::Ref<vh::GameObject> RotCam;  // its spare camera

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    double getTime() const { return time; }

private:
    void choosePlayer();

    bool startFollow = true;
    double time = 100;
};
